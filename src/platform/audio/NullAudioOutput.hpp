#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioOutput.hpp"

// Plays nothing; keeps each voice's clip name, length and position so tests and headless runs
// can see what would sound.
class NullAudioOutput : public AudioOutput {
public:
    struct VoiceState {
        std::string clip;
        float length = 0;
        float position = 0;  // seconds into the clip
        VoiceSettings settings;
        bool paused = false;
    };

    Voice StartVoice(const AudioClip& clip, const VoiceSettings& settings, float startTime) override;
    void UpdateVoice(Voice voice, const VoiceSettings& settings) override;
    void PauseVoice(Voice voice, bool paused) override;
    void StopVoice(Voice voice) override;
    bool IsVoicePlaying(Voice voice) const override { return voices_.count(voice) != 0; }
    void SetListener(Vector3 position, Quaternion) override { listener_ = position; }
    void Tick(float unscaledDeltaTime) override;

    int playingVoices() const { return static_cast<int>(voices_.size()); }
    int voicesStarted() const { return started_; }
    const std::map<Voice, VoiceState>& voices() const { return voices_; }
    Vector3 listenerPosition() const { return listener_; }

private:
    std::map<Voice, VoiceState> voices_;
    Voice next_ = 1;
    int started_ = 0;
    Vector3 listener_;
};
