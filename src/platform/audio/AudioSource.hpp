#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Component.hpp"

// An audio channel: one clip played (or looped) at a volume and pitch, plus one-shots laid over
// it. Sound runs on real time, untouched by the time scale, as players expect menus and effects
// to sound during slow motion and pauses of the game clock. A clip lasts length / |pitch|.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0 … 1
    float pitch = 1;   // playback rate; 0 holds the sound where it is
    bool loop = false;
    bool mute = false;        // silences without stopping
    bool playOnAwake = true;  // plays the clip whenever the source becomes enabled
    float time = 0;           // seconds into the clip, kept by the source's clock

    // Plays the clip from its start, cutting what it played before (one-shots go on). Does
    // nothing without a clip or while the source is disabled or its object inactive.
    void Play();
    void Stop();  // also ends the one-shots
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // True while the clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    // Moves playback on by `unscaledDeltaTime`; the audio system calls it each frame.
    void Advance(float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float elapsed = 0;
        AudioOutput::Voice voice = 0;
    };
    AudioOutput::VoiceSettings Settings(float volumeScale = 1) const;
    static AudioOutput* Output();
    void StopVoices();

    bool playing_ = false;
    bool paused_ = false;
    AudioOutput::Voice voice_ = 0;
    std::vector<OneShot> oneShots_;
};
