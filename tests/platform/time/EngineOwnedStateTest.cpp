// What the game's static calls reach (Random, PlayerPrefs) belongs to the engine whose frame is
// running: two engines side by side, their frames interleaved, keep their own draws and their own
// store, and each plays as it would alone.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Random.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Seen {
    std::vector<int> draws;   // one draw of the shared generator per frame
    std::vector<int> frames;  // the frame count the store held after each frame
};

// Draws once a frame and counts its frames in the store.
struct Tally : MonoBehaviour {
    Seen* seen = nullptr;
    explicit Tally(Seen* into) : seen(into) {}
    void Update() override {
        seen->draws.push_back(Random::Range(0, 1 << 30));
        const int frames = PlayerPrefs::GetInt("frames") + 1;
        PlayerPrefs::SetInt("frames", frames);
        seen->frames.push_back(frames);
    }
};

void AddTally(Engine& engine, Seen& seen) {
    engine.NewScene("Tally").CreateGameObject("Tally")->AddComponent<Tally>(&seen);
}

Seen Alone(std::uint32_t seed, int frames) {
    Seen seen;
    Engine engine(EngineOptions{.seed = seed, .installSystems = false});
    AddTally(engine, seen);
    engine.RunFrames(frames);
    return seen;
}
}  // namespace

TEST(EngineOwnedState, TwoEnginesSideBySideKeepTheirOwnRandomSequenceAndPrefs) {
    Seen a, b;
    Engine first(EngineOptions{.seed = 7, .installSystems = false});
    AddTally(first, a);
    // The same seed: a generator shared between them would hand each one every other draw.
    Engine second(EngineOptions{.seed = 7, .installSystems = false});
    AddTally(second, b);
    for (int i = 0; i < 6; ++i) {
        second.Frame(1.0f / 60.0f);
        if (i % 2 == 0) first.Frame(1.0f / 60.0f);
    }

    const Seen aloneShort = Alone(7, 3), aloneLong = Alone(7, 6);
    EXPECT_EQ(a.draws, aloneShort.draws);
    EXPECT_EQ(b.draws, aloneLong.draws);
    EXPECT_EQ(a.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.frames, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(Alone(8, 3).draws, aloneShort.draws) << "the seed comes from the engine's options";
}
