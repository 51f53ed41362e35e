/*
 * Checks the Animator's state clock: which state is current, how its normalised time advances, and
 * how fades, parameters and reactivation behave. Normalised time is elapsed time divided by the
 * state's length, so the expected values follow from the frame count, the frame length and the
 * lengths declared in the fixture. Play switches outright, whereas CrossFade keeps the previous
 * state running until the blend ends.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
constexpr float kFrame = 0.0625f;  // a power of two, so frame times add up exactly

// Declares three states, with a length in seconds and a looping flag. Idle comes first, which
// makes it the entry state.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    Animator* anim = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        anim = GameObject::Create("Cannon")->AddComponent<Animator>();
        anim->AddState("Idle", 2, true);
        anim->AddState("Shoot", 0.5f, false);
        anim->AddState("Run", 1, true);
    }
};
}  // namespace

TEST_F(AnimatorFixture, TheFirstStateIsTheEntryState) {
    EXPECT_EQ(anim->currentState(), "Idle");
    // 8 frames of 0.0625 s are 0.5 s, a quarter of Idle's 2 s.
    engine.RunFrames(8, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorFixture, PlayStartsFromTheBeginningEvenWhenAlreadyPlaying) {
    anim->Play("Shoot");
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    anim->Play("Shoot");
    EXPECT_TRUE(anim->IsInState("Shoot"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    // The third argument is a normalised starting point, so half of Shoot is already behind it
    // before a frame runs.
    anim->Play("Shoot", -1, 0.5f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-6f);
}

TEST_F(AnimatorFixture, OneShotStatesRestAtTheirEndAndLoopsCountOn) {
    anim->Play("Shoot");
    // 2.5 s is five times the length of Shoot. A state that does not loop must stop at 1 rather
    // than count on.
    engine.RunFrames(40, kFrame);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    EXPECT_FLOAT_EQ(anim->phase(), 1);
    anim->Play("Run");
    // 1.5 s of a one-second loop: normalizedTime counts the finished loop as well, while phase
    // keeps only the part within the current one.
    engine.RunFrames(24, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(anim->phase(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, ClockFollowsSpeedTimeScaleAndEnabled) {
    anim->Play("Run");
    anim->speed = 2;
    // 0.25 s at double speed counts as 0.5 s of Run.
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);

    Time::SetTimeScale(0);
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    // Unscaled time goes on while the time scale is 0, yet speed still applies: 0.25 s × 2 adds
    // another 0.5.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 1.0f, 1e-4f);
    Time::SetTimeScale(1);

    anim->SetEnabled(false);
    const float held = anim->normalizedTime();
    engine.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), held);
}

TEST_F(AnimatorFixture, CrossFadeSwitchesAtOnceAndBlendsOutThePreviousState) {
    anim->Play("Idle");
    engine.RunFrames(4, kFrame);  // 0.25 s into Idle
    // A normalised duration of 0.25 of Idle's 2 s: the fade lasts half a second.
    anim->CrossFade("Run", 0.25f, -1, 0);
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_EQ(anim->previousState(), "Idle");
    EXPECT_FLOAT_EQ(anim->transitionWeight(), 0);

    engine.RunFrames(4, kFrame);
    // The new state is current from the start, but its weight climbs over the fade: 0.25 s of 0.5
    // s is 0.5.
    EXPECT_NEAR(anim->transitionWeight(), 0.5f, 1e-4f);
    // Idle keeps advancing while it fades out, from 0.25 s to 0.5 s of its 2 s.
    EXPECT_NEAR(anim->previousNormalizedTime(), 0.5f / 2, 1e-4f);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
    engine.RunFrames(4, kFrame);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_FLOAT_EQ(anim->transitionWeight(), 1);

    anim->Play("Shoot");
    anim->CrossFade("Run", 1, -1, 0.5f);  // from an offset
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-6f);
    // Play drops the fade that was just begun, so no blend carries over into Idle.
    anim->Play("Idle");
    EXPECT_FALSE(anim->isInTransition());
}

TEST_F(AnimatorFixture, AnUndeclaredStateBecomesCurrentWithALengthOfOneSecondQuietly) {
    Debug::Capture log;
    // No state of this name was declared. It still becomes current, and 8 frames of its assumed
    // one second give 0.5.
    anim->Play("Qor_Guide_Close");
    EXPECT_EQ(anim->currentState(), "Qor_Guide_Close");
    EXPECT_FLOAT_EQ(anim->currentLength(), 1);
    engine.RunFrames(8, kFrame);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    anim->CrossFade("Missing", 1);
    EXPECT_TRUE(anim->IsInState("Missing"));
    // 2.5 s is well past the assumed second, so resting at 1 shows that an undeclared state does
    // not loop.
    engine.RunFrames(40, kFrame);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorFixture, ParametersAreKept) {
    anim->SetTrigger("Fire");
    anim->SetBool("Running", true);
    anim->SetFloat("Blend", 0.3f);
    anim->SetInteger("Level", 4);
    EXPECT_TRUE(anim->IsTriggerSet("Fire"));
    anim->ResetTrigger("Fire");
    EXPECT_FALSE(anim->IsTriggerSet("Fire"));
    EXPECT_TRUE(anim->GetBool("Running"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.3f);
    EXPECT_EQ(anim->GetInteger("Level"), 4);
    // Reading a parameter that was never set gives false or 0 and does not fail.
    EXPECT_FALSE(anim->GetBool("Unset"));
    EXPECT_EQ(anim->GetInteger("Unset"), 0);
}

TEST_F(AnimatorFixture, ReactivatedAnimatorsStartOverFromTheEntryState) {
    anim->Play("Run");
    engine.RunFrames(3, kFrame);
    // No frame runs between the two calls, so the reset has to come from the reactivation itself.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}
