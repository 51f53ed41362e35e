#pragma once
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

class AudioClip;

// The sound device as the engine drives it: voices started with a clip, changed, paused and
// stopped. Sources own the timing (playing state follows the source's clock), so a backend only
// renders. Unknown or finished voices are ignored by every call. The OpenAL backend lives in
// audio/openal; the null one keeps track without sound.
class AudioOutput {
public:
    using Voice = int;  // 0 is no voice
    struct VoiceSettings {
        float volume = 1;  // already multiplied by mute and the master volume
        float pitch = 1;
        bool loop = false;
    };

    virtual ~AudioOutput() = default;
    // Starts `clip` at `startTime` seconds into it. The clip outlives the voice.
    virtual Voice StartVoice(const AudioClip& clip, const VoiceSettings& settings, float startTime) = 0;
    virtual void UpdateVoice(Voice voice, const VoiceSettings& settings) = 0;
    virtual void PauseVoice(Voice voice, bool paused) = 0;
    virtual void StopVoice(Voice voice) = 0;
    virtual bool IsVoicePlaying(Voice voice) const = 0;
    virtual void SetListener(Vector3 position, Quaternion rotation) = 0;
    // Once per frame with the real time step.
    virtual void Tick(float unscaledDeltaTime) = 0;
};
