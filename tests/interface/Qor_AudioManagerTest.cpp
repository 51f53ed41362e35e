/*
 * Checks the rules by which sounds share two audio sources, one for effects and one for gameplay.
 * A new effect replaces the one playing, while ripple and spray give way to whatever the gameplay
 * source is playing. The sound switch holds back new sounds but leaves running ones alone.
 */
#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.hpp"
#include "interface/GameManager.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/time/Engine.hpp"

namespace {
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameServices();
        engine.NewScene("Level", 2);
        f = SettingsFixture::Build();
        // The ambient clips are set before the first frame, so both are ready when a test starts.
        f.audio->rippleClip = AudioClip::Create("ripple", 3);
        f.audio->canSprayClip = AudioClip::Create("spray", 3);
        engine.RunFrames(1);
    }
    void TearDown() override { ResetGameServices(); }

    Engine engine;
    SettingsFixture f;
    std::shared_ptr<AudioClip> splash = AudioClip::Create("splash", 5);
    std::shared_ptr<AudioClip> cheer = AudioClip::Create("cheer", 5);
};
}  // namespace

TEST_F(AudioManagerTest, SoundOffStopsNewEffectsOnlyAndStopStillWorks) {
    f.audio->PlayEffect(splash, 0.8f);
    ASSERT_TRUE(f.effects->isPlaying());
    EXPECT_FLOAT_EQ(f.effects->volume, 0.8f);
    f.audio->PlayEffect(cheer, 0.5f);  // a new effect cuts the one playing
    EXPECT_EQ(f.effects->clip, cheer);

    f.manager->ToggleSFX();
    engine.RunFrames(1);
    EXPECT_TRUE(f.effects->isPlaying()) << "switching sound off leaves a playing effect alone";
    // All three calls come with sound off. The clip and volume checked below must still be the
    // cheer's, so a refused call may not alter the source's settings either.
    f.audio->PlayEffect(splash, 1);
    f.audio->PlayGameplay(splash, 1, 1.5f, true);
    f.audio->PlayRipple();
    EXPECT_EQ(f.effects->clip, cheer);
    EXPECT_FLOAT_EQ(f.effects->volume, 0.5f);
    EXPECT_FALSE(f.gameplay->isPlaying());
    // Stopping has to work with sound off, or an effect begun earlier could not be ended.
    f.audio->StopEffect();
    EXPECT_FALSE(f.effects->isPlaying());
}

TEST_F(AudioManagerTest, AmbientSoundsNeverCutTheGameplayChannel) {
    f.audio->PlayGameplay(splash, 0.9f, 1.5f, true);
    ASSERT_TRUE(f.gameplay->isPlaying());
    EXPECT_TRUE(f.gameplay->loop);
    EXPECT_FLOAT_EQ(f.gameplay->pitch, 1.5f);
    // The source is busy, so neither call may replace the splash.
    f.audio->PlayRipple();
    f.audio->PlaySpray();
    EXPECT_EQ(f.gameplay->clip, splash);

    f.audio->StopGameplay();
    // With the source free, the spray sets its own clip and a volume of 0.2 but inherits pitch 1.5
    // and looping from the splash.
    f.audio->PlaySpray();
    EXPECT_EQ(f.gameplay->clip, f.audio->canSprayClip);
    EXPECT_FLOAT_EQ(f.gameplay->volume, 0.2f);
    EXPECT_FLOAT_EQ(f.gameplay->pitch, 1.5f) << "pitch and loop stay as they were";
    EXPECT_TRUE(f.gameplay->loop);
}
