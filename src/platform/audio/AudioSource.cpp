/*
 * Plays a clip and overlapping one-shots on the source's own clock, with the output's voices
 * following along. Play and PlayOneShot start voices, Advance moves the clock and ends what has
 * run out, and Stop, which disabling also runs, drops them all. Voice 0 stands for no voice, so
 * the timing still works when there is no engine or audio system.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/time/Engine.hpp"

// Copies the settings but not the playback: voices belong to the source that started them, so the
// copy begins stopped, unpaused and without one-shots.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      time(0) {}

AudioOutput* AudioSource::Output() {
    if (!Engine::HasCurrent()) return nullptr;
    AudioSystem* system = Engine::Current().GetSystem<AudioSystem>();
    return system ? &system->output() : nullptr;
}

AudioOutput::VoiceSettings AudioSource::Settings(float volumeScale) const {
    float master = 1;
    if (Engine::HasCurrent())
        if (AudioSystem* system = Engine::Current().GetSystem<AudioSystem>()) master = system->masterVolume;
    // Mute sends volume zero and leaves the voice running, so unmuting picks up in place. Only the
    // source's own volume is clamped: 1.5 with a scale of 0.5 and a master of 0.8 gives 1 × 0.5 ×
    // 0.8 = 0.4.
    return {mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale * master, pitch, loop};
}

void AudioSource::StopVoices() {
    AudioOutput* out = Output();
    if (out && voice_) out->StopVoice(voice_);
    voice_ = 0;
    for (OneShot& s : oneShots_)
        if (out && s.voice) out->StopVoice(s.voice);
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioOutput* out = Output();
    if (out && voice_) out->StopVoice(voice_);
    time = 0;
    playing_ = true;
    paused_ = false;
    voice_ = out ? out->StartVoice(*clip, Settings(), time) : 0;
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
    paused_ = false;
    time = 0;
}

void AudioSource::Pause() {
    // With nothing sounding the call has no effect, so a pause can't be set ahead of Play.
    if (!isPlaying()) return;
    paused_ = true;
    if (AudioOutput* out = Output()) {
        if (voice_) out->PauseVoice(voice_, true);
        for (OneShot& s : oneShots_)
            if (s.voice) out->PauseVoice(s.voice, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioOutput* out = Output()) {
        if (voice_) out->PauseVoice(voice_, false);
        for (OneShot& s : oneShots_)
            if (s.voice) out->PauseVoice(s.voice, false);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    OneShot s{std::move(oneShot), volumeScale, 0, 0};
    if (AudioOutput* out = Output()) {
        AudioOutput::VoiceSettings settings = Settings(volumeScale);
        // Settings carries over the source's loop flag, but a one-shot has to end.
        settings.loop = false;
        s.voice = out->StartVoice(*s.clip, settings, 0);
    }
    paused_ = false;
    oneShots_.push_back(std::move(s));
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Advance(float unscaledDeltaTime) {
    if (paused_) return;
    AudioOutput* out = Output();
    // The sign of the pitch is ignored, so a two second clip takes one second at pitch 2 or -2.
    const float step = unscaledDeltaTime * std::fabs(pitch);
    if (playing_ && clip) {
        time += step;
        if (time >= clip->length) {
            // A looping clip of zero length ends like any other, as fmod by zero would turn time
            // into NaN.
            if (loop && clip->length > 0) {
                // The overshoot is kept so the loop doesn't drift: 1.75 + 0.5 in a two second clip
                // goes on at 0.25.
                time = std::fmod(time, clip->length);
            } else {
                if (out && voice_) out->StopVoice(voice_);
                voice_ = 0;
                playing_ = false;
                time = 0;
            }
        }
        // Sent each frame so that changes to volume, pitch, mute, loop or the master volume reach
        // a running voice.
        if (out && voice_) out->UpdateVoice(voice_, Settings());
    } else if (playing_) {
        playing_ = false;  // the clip was taken away while playing
    }
    for (OneShot& s : oneShots_) s.elapsed += step;
    const auto done = [&](const OneShot& s) {
        if (s.elapsed < s.clip->length) return false;
        if (out && s.voice) out->StopVoice(s.voice);
        return true;
    };
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), done), oneShots_.end());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Inspect(Inspector& in) {
    in.Field("clip", clip ? clip->name : std::string());
    in.Field("volume", volume);
    in.Field("pitch", pitch);
    in.Field("loop", loop);
    in.Field("isPlaying", isPlaying());
}
