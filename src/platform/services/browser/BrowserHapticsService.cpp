#include "platform/services/browser/BrowserHapticsService.hpp"

#include <emscripten.h>

#include <algorithm>
#include <vector>

// The JavaScript in EM_ASM blocks is not C++: clang-format would split its operators (=== into
// == =), so this file keeps the layout it is written in.
// clang-format off

namespace {
// Vibrate, pause, vibrate... in milliseconds. Browsers refuse vibration before the player has
// touched the page (and say so in the console), so it waits for that.
void Vibrate(const std::vector<int>& pattern) {
    if (pattern.empty()) return;
    EM_ASM(
        {
            if (!navigator.vibrate) return;
            if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
            navigator.vibrate(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)));
        },
        pattern.data(), static_cast<int>(pattern.size()));
}

std::vector<int> PatternOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {8};
        case HapticPreset::Success: return {20, 60, 30};
        case HapticPreset::Warning: return {30, 80, 30};
        case HapticPreset::Failure: return {40, 60, 40, 60, 40};
        case HapticPreset::LightImpact: return {12};
        case HapticPreset::MediumImpact: return {22};
        case HapticPreset::HeavyImpact: return {40};
        case HapticPreset::RigidImpact: return {10};
        case HapticPreset::SoftImpact: return {30};
        case HapticPreset::None: return {};
    }
    return {};
}
}  // namespace

bool BrowserHapticsService::IsSupported() const { return EM_ASM_INT({ return navigator.vibrate ? 1 : 0; }) != 0; }

void BrowserHapticsService::PlayPreset(HapticPreset preset) { Vibrate(PatternOf(preset)); }

void BrowserHapticsService::PlayTransient(float intensity, float sharpness) {
    // A sharper pulse is shorter; a stronger one longer, since length is all a vibration motor
    // offers here.
    const float strength = std::clamp(intensity, 0.0f, 1.0f);
    const float softness = 1.0f - std::clamp(sharpness, 0.0f, 1.0f);
    const int ms = static_cast<int>(6.0f + 24.0f * strength + 12.0f * softness);
    if (strength > 0) Vibrate({ms});
}
// clang-format on
