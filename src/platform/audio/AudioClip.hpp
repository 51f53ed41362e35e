#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sound: its length and format, and, for synthesized clips, the samples themselves
// (interleaved when there is more than one channel). A shared asset, held by shared_ptr.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds, int sampleRate = 44100, int channelCount = 1)
        : name(std::move(clipName)), length(lengthSeconds), frequency(sampleRate), channels(channelCount) {}

    // A clip known by length only (a file the real backend loads by name, or a test's stand-in).
    static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // A mono clip of `seconds` whose sample at time t (seconds) is fn(t), clamped to [−1, 1].
    static std::shared_ptr<AudioClip> Synthesize(const std::string& name, float seconds,
                                                 const std::function<float(float)>& fn, int frequency = 44100);

    std::string name;
    float length = 0;       // seconds
    int frequency = 44100;  // samples per second per channel
    int channels = 1;
    std::vector<float> samples;

    int sampleCount() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};
