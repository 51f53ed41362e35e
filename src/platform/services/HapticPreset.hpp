#pragma once

// The haptics service's preset kinds; the numbers are part of the interface (scene events pass them).
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* HapticPresetName(HapticPreset preset);
