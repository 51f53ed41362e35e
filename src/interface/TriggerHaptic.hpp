#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Lets a scene event play a haptic preset; like every preset it ignores the vibration setting.
class TriggerHaptic : public MonoBehaviour {
public:
    TriggerHaptic() = default;
    TriggerHaptic(const TriggerHaptic&) = default;

    // `type` is the preset's number (0 selection .. 9 none), as scene events pass it.
    void triggerHaptic(int type);
};
