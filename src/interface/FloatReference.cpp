/*
 * Reads and writes go to the constant or to the shared variable, as useConstant says. With no
 * variable set, a read logs an error and gives 0, and a write logs and is dropped.
 */
#include "interface/FloatReference.hpp"

#include "platform/services/Debug.hpp"

float FloatReference::Value() const {
    if (useConstant) return ConstantValue;
    if (!Variable) {
        Debug::LogError("FloatReference uses a shared value but none is set");
        return 0;
    }
    return Variable->Value;
}

void FloatReference::SetValue(float value) {
    if (useConstant) {
        ConstantValue = value;
        return;
    }
    if (!Variable) {
        Debug::LogError("FloatReference uses a shared value but none is set");
        return;
    }
    Variable->Value = value;
}
