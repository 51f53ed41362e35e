/*
 * Checks when an AudioSource counts as playing and what it sends to the output device, with a null
 * output that records voices instead of sounding them. SetUp makes a scene, gives the engine's
 * AudioSystem the output and adds a source with a one-second clip. The tests then step the engine
 * by fixed frames and compare the source's state with the voices recorded. The last test needs no
 * engine and checks the samples of a synthesized clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioOutput.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/time/Engine.hpp"

namespace {
// One sixteenth of a second, so the one-second clip lasts exactly 16 frames at pitch 1.
constexpr float kFrame = 0.0625f;  // a power of two, so frame times add up exactly

struct AudioFixture : ::testing::Test {
    Engine engine;
    // Not owned: SetUp hands the object to the AudioSystem in a unique_ptr, so this pointer is
    // good only while the system keeps that output.
    NullAudioOutput* out = nullptr;
    std::shared_ptr<AudioClip> click = AudioClip::Create("Click", 1.0f);
    AudioSource* source = nullptr;

    void SetUp() override {
        engine.NewScene("Test");
        out = new NullAudioOutput();
        engine.GetSystem<AudioSystem>()->SetOutput(std::unique_ptr<AudioOutput>(out));
        source = GameObject::Create("Effects")->AddComponent<AudioSource>();
        // Set after the component is added, so playOnAwake has no clip to start and the tests
        // begin with no voice.
        source->clip = click;
    }
};
}  // namespace

TEST_F(AudioFixture, PlaysForTheClipsLengthOverPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;
    };
    // Playing time is length over the size of the pitch. Pitch 2 takes 8 frames, so it still plays
    // after 7; 0.5 takes 32, so after 31; -1 takes 16, like 1.
    for (Case c : {Case{1, 15}, Case{2, 7}, Case{0.5f, 31}, Case{-1, 15}}) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(out->playingVoices(), 1);
        engine.RunFrames(c.framesStillPlaying, kFrame);
        EXPECT_TRUE(source->isPlaying());
        engine.RunFrames(1, kFrame);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(out->playingVoices(), 0);
    }
}

TEST_F(AudioFixture, SoundRunsOnRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(0);
    source->Play();
    // 17 frames are just over one real second, though game time stands still.
    engine.RunFrames(17, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, LoopingGoesOnUntilStopped) {
    source->loop = true;
    source->Play();
    engine.RunFrames(50, kFrame);  // past three lengths
    EXPECT_TRUE(source->isPlaying());
    // 50 frames are 3.125 s, so the place within the clip is 0.125 s.
    EXPECT_NEAR(source->time, std::fmod(50 * kFrame, 1.0f), 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->playingVoices(), 0);
    EXPECT_FLOAT_EQ(source->time, 0);
}

TEST_F(AudioFixture, PlayRestartsAndReplacesTheVoice) {
    source->Play();
    engine.RunFrames(8, kFrame);
    source->Play();
    EXPECT_FLOAT_EQ(source->time, 0);
    EXPECT_EQ(out->playingVoices(), 1);
    EXPECT_EQ(out->voicesStarted(), 2);
    // 23 frames have passed since the first Play, more than the clip's 16, so only a real restart
    // keeps it playing.
    engine.RunFrames(15, kFrame);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->Play();
    engine.RunFrames(8, kFrame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // 2.5 s of pause, longer than the clip, must not move the place from 0.5 s.
    engine.RunFrames(40, kFrame);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time, 0.5f);
    engine.RunFrames(8, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, VolumeMuteAndPitchReachTheDevice) {
    source->volume = 0.5f;
    source->Play();
    ASSERT_EQ(out->voices().size(), 1u);
    EXPECT_FLOAT_EQ(out->voices().begin()->second.settings.volume, 0.5f);
    EXPECT_EQ(out->voices().begin()->second.clip, "Click");
    source->mute = true;
    source->pitch = 1.5f;
    // Play passes the volume on at once, but changes to a sounding voice reach the device with the
    // next frame.
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(out->voices().begin()->second.settings.volume, 0);
    EXPECT_FLOAT_EQ(out->voices().begin()->second.settings.pitch, 1.5f);
    EXPECT_TRUE(source->isPlaying());  // muted is still playing
}

TEST_F(AudioFixture, OneShotsCountAsPlayingAndStopWithTheSource) {
    auto chime = AudioClip::Create("Chime", 0.5f);
    source->PlayOneShot(chime);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(8, kFrame);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(chime);
    source->PlayOneShot(chime);
    // One-shots overlap, where a second Play would replace the voice.
    EXPECT_EQ(out->playingVoices(), 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->playingVoices(), 0);
}

TEST_F(AudioFixture, DisabledOrClipLessSourcesStaySilent) {
    // Off, so that enabling the source again below, while its clip is still set, starts no voice.
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->voicesStarted(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    source->loop = true;
    source->SetEnabled(false);
    source->SetEnabled(true);  // playOnAwake, and a clip is set
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->playingVoices(), 0);
    source->playOnAwake = false;
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClip, SynthesizedSamplesAreClampedAndSized) {
    // Half a second at 8000 samples a second gives 4000. The first half asks for 2.0 and is
    // clamped to 1.0; -0.5 is in range and stays.
    auto tone = AudioClip::Synthesize(
        "Beep", 0.5f, [](float t) { return t < 0.25f ? 2.0f : -0.5f; }, 8000);
    EXPECT_EQ(tone->samples.size(), 4000u);
    EXPECT_EQ(tone->sampleCount(), 4000);
    EXPECT_FLOAT_EQ(tone->samples.front(), 1.0f);
    EXPECT_FLOAT_EQ(tone->samples.back(), -0.5f);
    EXPECT_FLOAT_EQ(tone->length, 0.5f);
    EXPECT_EQ(tone->channels, 1);
}
