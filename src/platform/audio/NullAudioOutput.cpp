/*
 * Keeps a table of voices and moves their positions on in Tick, so that each one ends when its
 * clip would, without sound.
 */
#include "platform/audio/NullAudioOutput.hpp"

#include <cmath>

#include "platform/audio/AudioClip.hpp"

AudioOutput::Voice NullAudioOutput::StartVoice(const AudioClip& clip, const VoiceSettings& settings, float startTime) {
    // Numbers count up from 1 and aren't handed out again, so 0 stays free for no voice and a call
    // with a finished voice's number finds nothing.
    const Voice voice = next_++;
    voices_[voice] = VoiceState{clip.name, clip.length, startTime, settings, false};
    ++started_;
    return voice;
}

void NullAudioOutput::UpdateVoice(Voice voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.settings = settings;
}

void NullAudioOutput::PauseVoice(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
}

void NullAudioOutput::StopVoice(Voice voice) { voices_.erase(voice); }

void NullAudioOutput::Tick(float unscaledDeltaTime) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& v = it->second;
        if (!v.paused) v.position += unscaledDeltaTime * std::fabs(v.settings.pitch);
        if (v.position >= v.length && !v.settings.loop) {
            // erase returns the next entry, which is why the loop header has no increment.
            it = voices_.erase(it);
            continue;
        }
        if (v.settings.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
        ++it;
    }
}
