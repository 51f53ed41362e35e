#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

// Sound through OpenAL: each voice is a source playing its clip's samples (16-bit, sent to the
// device once per clip). Voices are flat, not placed in space: the game's sounds are interface
// and effect sounds. A clip known only by its length (no samples) plays as silence.
class OpenALAudioOutput : public AudioOutput {
public:
    // The default device, or the null output (with one log line) when there is none.
    static std::unique_ptr<AudioOutput> Open();
    ~OpenALAudioOutput() override;
    OpenALAudioOutput(const OpenALAudioOutput&) = delete;
    OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

    Voice StartVoice(const AudioClip& clip, const VoiceSettings& settings, float startTime) override;
    void UpdateVoice(Voice voice, const VoiceSettings& settings) override;
    void PauseVoice(Voice voice, bool paused) override;
    void StopVoice(Voice voice) override;
    bool IsVoicePlaying(Voice voice) const override;
    void SetListener(Vector3 position, Quaternion rotation) override;
    void Tick(float unscaledDeltaTime) override;

private:
    struct Device;
    struct Buffer {
        unsigned id = 0;
        const float* samples = nullptr;  // tells a new clip at a reused address from the old one
        std::size_t count = 0;
    };
    struct VoiceState {
        unsigned source = 0;  // 0: a silent voice
        bool paused = false;
        bool heldByPitch = false;  // pitch 0 holds the sound where it is
    };
    explicit OpenALAudioOutput(std::unique_ptr<Device> device);
    unsigned BufferFor(const AudioClip& clip);
    void Apply(VoiceState& voice, const VoiceSettings& settings);

    std::unique_ptr<Device> device_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<Voice, VoiceState> voices_;
    Voice next_ = 1;
};
