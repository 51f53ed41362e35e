#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/HapticPreset.hpp"

// The device's haptics, in two layers. The general layer drives whatever vibration the device
// has; the pattern layer needs a pattern-capable engine and does nothing without one. Intensities
// and sharpnesses are 0..1. The game's on/off setting is the caller's business, not the service's.
class HapticsService {
public:
    virtual ~HapticsService() = default;

    // General layer.
    virtual bool IsSupported() const = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayTransient(float intensity, float sharpness) = 0;

    // Pattern layer.
    virtual bool SupportsPatterns() const = 0;
    // `ahapText` is the content of a pattern file (AHAP JSON).
    virtual void PlayPattern(std::string_view ahapText) = 0;
    // Reads the file and plays it; a missing or unreadable file is reported and nothing plays.
    void PlayPatternFile(const std::string& path);
    virtual void StartContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void UpdateContinuous(float intensity, float sharpness) = 0;
    virtual void StopAllPatterns() = 0;
    virtual void PlayTransientEvent(float intensity, float sharpness) = 0;

    // The service in use; a recorder until another is installed (desktop has no vibration).
    static HapticsService& Current();
    static void Use(std::unique_ptr<HapticsService> service);
};
