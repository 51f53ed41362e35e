/*
 * Synthesizes the game's sound effects from sine tones, pitch sweeps and hashed noise under
 * decaying envelopes. A recipe keeps no state between samples, so a sample depends on its time t
 * alone. Build runs a recipe the first time its name is asked for and then hands out the same
 * clip. Callers use a sound's own method, or Named, which finds that method by string.
 */
#include "platform/audio/SynthClips.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/math/Mathf.hpp"

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

float Tone(float hz, float t) { return std::sin(kTau * hz * t); }

// Rises in `attack` seconds, then decays exponentially at `decay` per second.
float Envelope(float t, float attack, float decay) {
    // An attack of 0 skips the ramp, which would divide by zero. The decay counts from t = 0, not
    // from the end of the attack: attack 0.001 with decay 80 peaks near exp(-0.08) = 0.92.
    const float rise = attack > 0 ? Mathf::Min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-decay * t);
}

// A fixed-seed white noise value for sample time t (the same t gives the same value).
float Noise(float t, std::uint32_t seed = 1) {
    // Hashes the sample index, so no generator state is needed. Scaling t slows the noise: t *
    // 0.01 changes value once in 100 samples.
    auto x = static_cast<std::uint32_t>(t * 44100.0f) * 747796405u + seed * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

std::shared_ptr<AudioClip> Build(const char* name, float seconds, const std::function<float(float)>& fn) {
    static std::map<std::string, std::shared_ptr<AudioClip>> made;
    // The name alone is the key: another recipe under a used name would be ignored. The map's
    // reference keeps the clip alive until the program ends.
    auto& slot = made[name];
    if (!slot) slot = AudioClip::Synthesize(name, seconds, fn);
    return slot;
}
}  // namespace

std::shared_ptr<AudioClip> SynthClips::Click() {
    return Build("click", 0.06f, [](float t) { return 0.5f * Tone(1800, t) * Envelope(t, 0.001f, 80); });
}

std::shared_ptr<AudioClip> SynthClips::Coin() {
    return Build("coin", 0.28f, [](float t) {
        const float hz = t < 0.07f ? 988.0f : 1319.0f;
        // The envelope restarts with the second note, whose attack from 0 covers the jump in
        // frequency. The first note has by then decayed to exp(-14 * 0.07), about 0.38.
        const float local = t < 0.07f ? t : t - 0.07f;
        return 0.4f * (Tone(hz, t) + 0.3f * Tone(hz * 2, t)) * Envelope(local, 0.002f, 14);
    });
}

std::shared_ptr<AudioClip> SynthClips::Merge() {
    return Build("merge", 0.35f, [](float t) {
        // Phase of a sweep from 400 Hz to 1200 Hz over the clip.
        const float phase = 400.0f * t + 1142.857f * t * t;
        return 0.45f * std::sin(kTau * phase) * Envelope(t, 0.01f, 7);
    });
}

std::shared_ptr<AudioClip> SynthClips::Dock() {
    return Build("dock", 0.2f, [](float t) {
        // The pitch is the slope of the phase, 180 - 400t: 180 Hz falling to 100 Hz at 0.2 s.
        // Putting a changing frequency straight into Tone would sweep twice as far.
        const float phase = 180.0f * t - 200.0f * t * t;
        return 0.7f * std::sin(kTau * phase) * Envelope(t, 0.002f, 22) + 0.15f * Noise(t, 3) * Envelope(t, 0, 90);
    });
}

std::shared_ptr<AudioClip> SynthClips::Hit() {
    return Build("hit", 0.12f, [](float t) {
        return 0.55f * Noise(t, 5) * Envelope(t, 0.001f, 38) + 0.3f * Tone(140, t) * Envelope(t, 0, 30);
    });
}

std::shared_ptr<AudioClip> SynthClips::Kill() {
    return Build("kill", 0.25f, [](float t) {
        // Slope 900 - 2800t: from 900 Hz down to 200 Hz at 0.25 s.
        const float phase = 900.0f * t - 1400.0f * t * t;
        return 0.45f * std::sin(kTau * phase) * Envelope(t, 0.002f, 12);
    });
}

std::shared_ptr<AudioClip> SynthClips::TowerDown() {
    return Build("towerDown", 1.2f, [](float t) {
        // Noise through a one-pole low-pass would need state; stacked low tones and slow noise
        // give the rumble without it.
        const float rumble = Tone(55, t) + 0.6f * Tone(82, t + 0.01f * Noise(t * 0.01f, 9)) + 0.4f * Noise(t, 7);
        // The three layers sum to at most 2, so the peak stays within 0.8.
        return 0.4f * rumble * Envelope(t, 0.02f, 2.8f);
    });
}

std::shared_ptr<AudioClip> SynthClips::Fanfare() {
    return Build("fanfare", 1.1f, [](float t) {
        static constexpr float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
        // Notes start 0.14 s apart and the last one holds: t = 0.3 gives i = 2 with local = 0.02,
        // while t = 0.9 would give 6 and is capped at 3.
        const int i = Mathf::Min(3, static_cast<int>(t / 0.14f));
        const float local = t - static_cast<float>(i) * 0.14f;
        const float hz = notes[i];
        const float decay = i == 3 ? 3.0f : 9.0f;
        return 0.35f * (Tone(hz, t) + 0.35f * Tone(hz * 2, t) + 0.15f * Tone(hz * 3, t)) *
               Envelope(local, 0.005f, decay);
    });
}

std::shared_ptr<AudioClip> SynthClips::Stars() {
    return Build("stars", 0.45f, [](float t) {
        const float shimmer = Tone(2093, t) + 0.5f * Tone(3136, t) + 0.3f * Tone(4186, t);
        // The last factor is a tremolo, swinging the gain between 0.5 and 1 at 18 Hz.
        return 0.25f * shimmer * Envelope(t, 0.004f, 9) * (0.75f + 0.25f * Tone(18, t));
    });
}

std::shared_ptr<AudioClip> SynthClips::Confetti() {
    return Build("confetti", 0.6f, [](float t) {
        // Sparse pops: noise gated by a second, slower noise.
        const float gate = Noise(std::floor(t * 60.0f) / 60.0f, 11) > 0.55f ? 1.0f : 0.0f;
        // The gate holds for 1/60 s at a time, and a threshold of 0.55 opens roughly 22% of the
        // clip's 36 slots.
        return 0.5f * Noise(t, 13) * gate * Envelope(t, 0.005f, 4);
    });
}

std::shared_ptr<AudioClip> SynthClips::CounterTick() {
    return Build("counterTick", 0.03f, [](float t) { return 0.35f * Tone(2600, t) * Envelope(t, 0.0005f, 160); });
}

const std::vector<std::string>& SynthClips::Names() {
    // Must list the same names as the table in Named; a new sound goes into both.
    static const std::vector<std::string> names = {"click",     "coin",    "merge", "dock",     "hit",        "kill",
                                                   "towerDown", "fanfare", "stars", "confetti", "counterTick"};
    return names;
}

std::shared_ptr<AudioClip> SynthClips::Named(const std::string& name) {
    // Holds functions, not clips, so a lookup synthesizes only the sound asked for.
    static const std::map<std::string, std::shared_ptr<AudioClip> (*)()> makers = {{"click", Click},
                                                                                   {"coin", Coin},
                                                                                   {"merge", Merge},
                                                                                   {"dock", Dock},
                                                                                   {"hit", Hit},
                                                                                   {"kill", Kill},
                                                                                   {"towerDown", TowerDown},
                                                                                   {"fanfare", Fanfare},
                                                                                   {"stars", Stars},
                                                                                   {"confetti", Confetti},
                                                                                   {"counterTick", CounterTick}};
    auto it = makers.find(name);
    return it == makers.end() ? nullptr : it->second();
}
