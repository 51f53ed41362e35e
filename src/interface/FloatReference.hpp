#pragma once
#include "interface/FloatVariable.hpp"
#include "platform/core/Ref.hpp"

// A float a component takes either as its own number or from a shared FloatVariable; a write
// through a shared one changes it for every holder.
struct FloatReference {
    bool useConstant = true;
    float ConstantValue = 0;
    Ref<FloatVariable> Variable;

    float Value() const;
    void SetValue(float value);
};
