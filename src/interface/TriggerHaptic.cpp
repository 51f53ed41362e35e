/*
 * Plays the preset for a number from a scene event; a number outside the enum's range is logged
 * and dropped before the cast.
 */
#include "interface/TriggerHaptic.hpp"

#include <string>

#include "platform/services/Debug.hpp"
#include "platform/services/HapticsService.hpp"

void TriggerHaptic::triggerHaptic(int type) {
    if (type < 0 || type > static_cast<int>(HapticPreset::None)) {
        Debug::LogError("TriggerHaptic: no haptic preset " + std::to_string(type));
        return;
    }
    HapticsService::Current().PlayPreset(static_cast<HapticPreset>(type));
}
