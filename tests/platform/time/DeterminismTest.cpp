/*
 * Checks that a whole engine run repeats exactly from its seed. Wandering objects draw their
 * waits, positions, copies and removal from the shared random source, and each round writes the
 * frame and the drawn numbers to a log. Any change in the order of draws or of resumed routines
 * therefore shows up as a different log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Random.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;

// Waits a random while, spawns a copy of itself at a random place now and then, and gives up
// after a few rounds.
struct Wanderer : MonoBehaviour {
    Log* log = nullptr;
    int rounds = 0;
    explicit Wanderer(Log* into) : log(into) {}
    void Start() override { StartCoroutine(Wander()); }
    Routine Wander() {
        while (rounds < 4) {
            co_await WaitForSeconds(Random::Range(0.05f, 0.4f));
            ++rounds;
            const Vector3 p = Random::insideUnitSphere();
            log->push_back(gameObject()->name + " " + std::to_string(Time::frameCount()) + " " +
                           std::to_string(Random::Range(0, 1000)) + " " + std::to_string(p.x));
            if (Random::value() < 0.3f) {
                GameObject* copy = Object::Instantiate(gameObject(), p, Quaternion::identity());
                // The copy takes over the round count, which keeps the spawning finite: one made
                // after round 3 has a single round left.
                copy->GetComponent<Wanderer>()->rounds = rounds;
            }
            if (Random::Range(0, 10) == 0) Object::Destroy(gameObject());
        }
    }
};

Log PlayWanderers(std::uint32_t seed) {
    Log log;
    {
        Engine engine(EngineOptions{seed});
        engine.NewScene("Test");
        for (int i = 0; i < 3; ++i) GameObject::Create("W" + std::to_string(i))->AddComponent<Wanderer>(&log);
        engine.RunSeconds(3);
    }
    return log;
}
}  // namespace

TEST(Determinism, OneSeedGivesOneRun) {
    const Log first = PlayWanderers(7);
    // Three wanderers of four rounds write at most 12 lines, so more than 12 proves that copies
    // were spawned and ran.
    EXPECT_GT(first.size(), 12u);
    EXPECT_EQ(first, PlayWanderers(7));
    EXPECT_NE(first, PlayWanderers(8));
}
