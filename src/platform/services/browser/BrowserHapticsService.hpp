#pragma once
#include "platform/services/HapticsService.hpp"

// Haptics through the page's vibration call. Presets and pulses become short vibration patterns
// where the browser has one; a vibration has no intensity or sharpness to shape, so the pattern
// layer is absent and its calls do nothing. Where the browser has no vibration, nothing happens.
class BrowserHapticsService : public HapticsService {
public:
    bool IsSupported() const override;
    void PlayPreset(HapticPreset preset) override;
    void PlayTransient(float intensity, float sharpness) override;

    bool SupportsPatterns() const override { return false; }
    void PlayPattern(std::string_view) override {}
    void StartContinuous(float, float, float) override {}
    void UpdateContinuous(float, float) override {}
    void StopAllPatterns() override {}
    void PlayTransientEvent(float, float) override {}
};
