/*
 * Checks the life of a particle effect through play, pause, stop, clear and activation. An effect
 * counts as playing while it emits or, if left to run out, while particles live. After a plain
 * Stop it is neither playing nor stopped until the last particle dies. Expected counts follow from
 * the burst size, rate, duration and lifetime set in each test, with frames of 0.0625 s.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/time/Engine.hpp"

namespace {
constexpr float kFrame = 0.0625f;  // a power of two, so frame times add up exactly

// Each test starts in an empty scene and makes its own effects, most of them through MakePuff.
struct ParticleFixture : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.NewScene("Test"); }

    // A merge puff: 8 at once, no stream, 1 s of emission, each particle living 0.5 s.
    static ParticleSystem* MakePuff(GameObject* on, bool playOnAwake = false) {
        auto* fx = on->AddComponent<ParticleSystem>();
        // Added to a live scene, it woke with the default settings and started; begin stopped.
        fx->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        // Set after the component has already woken, so it matters only the next time the object
        // becomes active.
        fx->playOnAwake = playOnAwake;
        fx->burstCount = 8;
        fx->rateOverTime = 0;
        fx->duration = 1;
        fx->startLifetime = 0.5f;
        return fx;
    }
};
}  // namespace

TEST_F(ParticleFixture, PlaysUntilEmissionEndsAndTheLastParticleDies) {
    ParticleSystem* fx = MakePuff(GameObject::Create("MergeFX"));
    EXPECT_TRUE(fx->isStopped());
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    // The burst is there as soon as Play returns, with no frame needed.
    EXPECT_EQ(fx->particleCount(), 8);

    engine.RunFrames(10, kFrame);  // 0.625 s: the burst has died, emission goes on
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(fx->isEmitting());
    // 18 frames in all are 1.125 s. The burst died long before, so the end of emission ends the
    // effect.
    engine.RunFrames(8, kFrame);  // past the 1 s duration
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleFixture, ALoopingEffectEmitsEveryCycleUntilStopped) {
    ParticleSystem* fx = MakePuff(GameObject::Create("Sparks"));
    fx->loop = true;
    fx->Play();
    // The second burst came at 1 s and is 0.25 s old, while the first died at 0.5 s. That leaves 8
    // particles, not 16.
    engine.RunFrames(20, kFrame);  // 1.25 s: only the second cycle's burst lives
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 8);

    fx->Stop();  // stops emitting; living particles play out
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->isStopped());
    EXPECT_EQ(fx->particleCount(), 8);
    // Another 0.625 s outlasts the 0.5 s lifetime, so the remaining particles are gone and the
    // effect is fully stopped.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isStopped());

    fx->Play();
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleFixture, ClearRemovesParticlesButKeepsPlaying) {
    ParticleSystem* fx = MakePuff(GameObject::Create("Pop"));
    fx->Play();
    fx->Clear();
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleFixture, PlayDoesNotRestartARunningEffectAndResumesAPausedOne) {
    ParticleSystem* fx = MakePuff(GameObject::Create("Pop"));
    fx->Play();
    engine.RunFrames(4, kFrame);
    fx->Play();
    // A restart would have put the time back to 0; 4 frames leave it at 0.25 s.
    EXPECT_NEAR(fx->time(), 0.25f, 1e-4f);
    fx->Pause();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isPaused());
    // 1.25 s would exceed both the lifetime and the duration, so 8 living particles show that a
    // pause freezes their ages too.
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(fx->particleCount(), 8);
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_NEAR(fx->time(), 0.25f, 1e-4f);
}

TEST_F(ParticleFixture, StreamEmitsAtItsRate) {
    auto* fx = GameObject::Create("Stream")->AddComponent<ParticleSystem>();
    fx->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->rateOverTime = 20;
    // Longer than the test, so no particle dies and the count equals the number emitted.
    fx->startLifetime = 10;
    fx->duration = 1;
    fx->Play();
    engine.RunFrames(32, kFrame);  // two seconds; emission only during the first
    // 20 a second for one second gives 20; the tolerance of 1 covers rounding at the ends of the
    // emission.
    EXPECT_NEAR(fx->particleCount(), 20, 1);
    fx->maxParticles = 5;
    fx->Clear();
    // The Clear before this empties the effect, so of the 50 asked for exactly the maximum of 5
    // fit.
    fx->Emit(50);
    EXPECT_EQ(fx->particleCount(), 5);
}

TEST_F(ParticleFixture, ChildrenFollowUnlessAskedNotTo) {
    GameObject* root = GameObject::Create("Explosion");
    ParticleSystem* outer = MakePuff(root);
    ParticleSystem* inner = MakePuff(GameObject::Create("Smoke", root->transform()));
    outer->Play(false);
    EXPECT_FALSE(inner->isPlaying());
    // The outer effect is already running, yet Play must still reach the child that was left out
    // before.
    outer->Play();
    EXPECT_TRUE(inner->isPlaying());
    outer->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(inner->isStopped());
}

TEST_F(ParticleFixture, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    GameObject* holder = GameObject::Create("Confetti");
    ParticleSystem* fx = MakePuff(holder, true);
    // Deactivating stops the effect, so the playing state seen next comes from the reactivation.
    holder->SetActive(false);
    EXPECT_TRUE(fx->isStopped());
    holder->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 8);
    // The copy wakes as an active object with playOnAwake set, so it starts its own burst.
    GameObject* copy = Object::Instantiate(holder);
    auto* copyFx = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copyFx->isPlaying());
    EXPECT_EQ(copyFx->particleCount(), 8);
}
