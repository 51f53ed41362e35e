/*
 * Checks slow motion: the time scale drops to 0.05 and climbs back to 1, either by itself or only
 * after a held slow motion is let go.
 */
#include <gtest/gtest.h>

#include "kit/lifetime/TimeManagerScript.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct TimeManagers : ::testing::Test {
    Engine engine;
    TimeManagerScript* tm = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        // Set to something other than 0.02 first, so the 0.02 read later must come from the
        // component.
        Time::SetFixedDeltaTime(0.05f);
        tm = GameObject::Create("Time")->AddComponent<TimeManagerScript>();
        engine.Frame(1.0f / 60);
    }
};
}  // namespace

TEST_F(TimeManagers, SlowMotionRecoversInAbout1Point9RealSeconds) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    tm->DoSlowMotion();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    // The physics step shrinks with the scale: 0.02 × 0.05 = 0.001.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    engine.RunSeconds(1.8f);
    EXPECT_LT(Time::timeScale(), 1.0f);
    EXPECT_GT(Time::timeScale(), 0.9f);
    engine.RunSeconds(0.15f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The physics step came back with the speed rather than staying at its slowed length.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine.fixedStepsLastFrame() <= 1, true);
}

TEST_F(TimeManagers, HeldSlowMotionWaitsForRelease) {
    tm->ActivateSlowMo();
    // Longer than the whole recovery of about 1.9 s, so an unchanged scale proves that it is being
    // held.
    engine.RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    tm->DeactivateSlowMo();
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
