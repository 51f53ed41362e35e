#pragma once
#include "interface/SharedAsset.hpp"

// Starts every load as false, whatever the last run of a scene left in it.
class BoolVariable : public SharedAsset {
public:
    bool Value = false;

    void OnEnable() override { Value = false; }
};
