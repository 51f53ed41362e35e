/*
 * Implements the haptics interface by appending one entry per call to a list, in call order, and
 * playing nothing. Tests can read the list whole or count one kind.
 */
#include "platform/services/RecordingHapticsService.hpp"

RecordingHapticsService& RecordingHapticsService::Install() {
    auto recorder = std::make_unique<RecordingHapticsService>();
    // Taken before the move, which leaves recorder null. The object itself stays put, so the
    // reference holds until another service is installed.
    RecordingHapticsService& ref = *recorder;
    Use(std::move(recorder));
    return ref;
}

void RecordingHapticsService::PlayPreset(HapticPreset preset) {
    // Fields not named here keep their defaults from Call, as in the other methods.
    calls_.push_back({.kind = Kind::Preset, .preset = preset});
}

void RecordingHapticsService::PlayTransient(float intensity, float sharpness) {
    calls_.push_back({.kind = Kind::Transient, .intensity = intensity, .sharpness = sharpness});
}

void RecordingHapticsService::PlayPattern(std::string_view ahapText) {
    // Copies the text, since the view's buffer may be gone when the call is examined.
    calls_.push_back({.kind = Kind::Pattern, .pattern = std::string(ahapText)});
}

void RecordingHapticsService::StartContinuous(float intensity, float sharpness, float duration) {
    calls_.push_back(
        {.kind = Kind::ContinuousStart, .intensity = intensity, .sharpness = sharpness, .duration = duration});
}

void RecordingHapticsService::UpdateContinuous(float intensity, float sharpness) {
    calls_.push_back({.kind = Kind::ContinuousUpdate, .intensity = intensity, .sharpness = sharpness});
}

void RecordingHapticsService::StopAllPatterns() { calls_.push_back({.kind = Kind::StopAll}); }

void RecordingHapticsService::PlayTransientEvent(float intensity, float sharpness) {
    calls_.push_back({.kind = Kind::TransientEvent, .intensity = intensity, .sharpness = sharpness});
}

int RecordingHapticsService::Count(Kind kind) const {
    int count = 0;
    for (const Call& call : calls_)
        if (call.kind == kind) ++count;
    return count;
}
