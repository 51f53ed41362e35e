#pragma once
#include <string>
#include <vector>

#include "platform/services/HapticsService.hpp"

// Records every call with its arguments as given; the desktop's service and the tests' witness.
class RecordingHapticsService : public HapticsService {
public:
    enum class Kind { Preset, Transient, Pattern, ContinuousStart, ContinuousUpdate, StopAll, TransientEvent };
    struct Call {
        Kind kind;
        HapticPreset preset = HapticPreset::None;  // Preset only
        float intensity = 0;
        float sharpness = 0;
        float duration = 0;        // ContinuousStart only
        std::string pattern = {};  // Pattern only: the pattern's text
    };

    // Installs a fresh recorder as the current service and returns it.
    static RecordingHapticsService& Install();

    bool IsSupported() const override { return true; }
    void PlayPreset(HapticPreset preset) override;
    void PlayTransient(float intensity, float sharpness) override;
    bool SupportsPatterns() const override { return true; }
    void PlayPattern(std::string_view ahapText) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void UpdateContinuous(float intensity, float sharpness) override;
    void StopAllPatterns() override;
    void PlayTransientEvent(float intensity, float sharpness) override;

    const std::vector<Call>& Calls() const { return calls_; }
    int Count(Kind kind) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};
