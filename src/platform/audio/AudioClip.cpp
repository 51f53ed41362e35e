/*
 * Makes clips from a bare length or by sampling a function of time, keeping the length at zero or
 * more and the rate and channel count at one or more.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds, int frequency,
                                             int channels) {
    return std::make_shared<AudioClip>(name, std::max(0.0f, lengthSeconds), std::max(1, frequency),
                                       std::max(1, channels));
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(const std::string& name, float seconds,
                                                 const std::function<float(float)>& fn, int frequency) {
    auto clip = Create(name, seconds, frequency, 1);
    // A part sample is dropped; half a second at 44100 gives 22050 samples, the last at t = 22049
    // / 44100.
    const int count = clip->sampleCount();
    clip->samples.resize(static_cast<std::size_t>(count));
    const float step = 1.0f / static_cast<float>(clip->frequency);
    for (int i = 0; i < count; ++i)
        clip->samples[static_cast<std::size_t>(i)] = std::clamp(fn(static_cast<float>(i) * step), -1.0f, 1.0f);
    return clip;
}
