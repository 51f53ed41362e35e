#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

// The game's sounds, made from tones and noise at start-up rather than loaded from files.
// Each is built once per program and shared (clips are assets); all are mono, 44.1 kHz, short,
// and stay within [−1, 1]. The same every run: the noise comes from a fixed seed.
class SynthClips {
public:
    static std::shared_ptr<AudioClip> Click();        // a button tap
    static std::shared_ptr<AudioClip> Coin();         // money earned: two bright notes
    static std::shared_ptr<AudioClip> Merge();        // two parts become one: a rising sweep
    static std::shared_ptr<AudioClip> Dock();         // a part seated in a socket: a low thunk
    static std::shared_ptr<AudioClip> Hit();          // a unit strikes: a short noise burst
    static std::shared_ptr<AudioClip> Kill();         // an enemy falls: a falling blip
    static std::shared_ptr<AudioClip> TowerDown();    // a tower collapses: a long rumble
    static std::shared_ptr<AudioClip> Fanfare();      // level won: a rising major arpeggio
    static std::shared_ptr<AudioClip> Stars();        // each end-of-level star: a sparkle
    static std::shared_ptr<AudioClip> Confetti();     // confetti burst: crackles
    static std::shared_ptr<AudioClip> CounterTick();  // the money counter rolling: a tiny tick

    // By name: "click", "coin", "merge", "dock", "hit", "kill", "towerDown", "fanfare", "stars",
    // "confetti", "counterTick"; none for any other.
    static std::shared_ptr<AudioClip> Named(const std::string& name);
    static const std::vector<std::string>& Names();
};
