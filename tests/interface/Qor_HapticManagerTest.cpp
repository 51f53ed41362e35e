/*
 * Drives the haptic manager through its public methods and checks what arrives at a recording
 * service standing in for the device. Each test builds the settings scene, runs one frame and
 * empties the recorder, so the recorded list holds just the calls made by the test itself. The
 * tests then call the manager, advance the engine by frames or seconds, and compare the kinds,
 * counts and strengths recorded. The on/off switch sits in the game manager, so the tests flip it
 * there and watch the haptic manager obey.
 */
#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.hpp"
#include "interface/GameManager.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "platform/services/RecordingHapticsService.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Kind = RecordingHapticsService::Kind;

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec = &ResetGameServices();
        engine.NewScene("Level", 2);
        f = SettingsFixture::Build();
        // One JSON text with an empty pattern list serves all four pattern fields, so each of the
        // Play methods for them has something to hand over.
        f.haptic->stampAHAP = R"({"Version":1,"Pattern":[]})";
        f.haptic->starsAHAP = f.haptic->moneyAHAP = f.haptic->splashAHAP = f.haptic->stampAHAP;
        engine.RunFrames(1);
        // Anything recorded while the scene started is dropped here; without this the tests that
        // read call 0 or expect exact counts could fail.
        rec->Clear();
    }
    void TearDown() override { ResetGameServices(); }

    Engine engine;
    SettingsFixture f;
    RecordingHapticsService* rec = nullptr;
};
}  // namespace

TEST_F(HapticManagerTest, WithHapticsOffOnlyPresetsPlay) {
    // Vibrations are on after the build, so the first toggle switches them off and the second one
    // further down switches them on again.
    f.manager->ToggleVibrations();
    Qor_HapticManager& h = *f.haptic;
    h.PlayPreset(HapticPreset::LightImpact);
    h.PlayTransient(0.5f, 1.0f);
    h.ButtonPress();
    h.PlayStamp();
    h.PlayStars();
    h.PlayMoneyShower();
    h.PlaySplash();
    h.PlayContinuous(0.8f, 0.3f, 2, false);
    h.StartCoroutine(h.PlayIncrementer());
    // The incrementer lasts about a second, so after 1.5 s its pulses would have shown up had the
    // switch let them through.
    engine.RunSeconds(1.5f);
    ASSERT_EQ(rec->Calls().size(), 1u);
    EXPECT_EQ(rec->Calls()[0].kind, Kind::Preset);
    EXPECT_EQ(rec->Calls()[0].preset, HapticPreset::LightImpact);
    EXPECT_FALSE(h.IsContinuousPlaying());

    f.manager->ToggleVibrations();
    h.PlayStamp();
    h.ButtonPress();
    EXPECT_EQ(rec->Count(Kind::Pattern), 1);
    ASSERT_EQ(rec->Count(Kind::Transient), 1);
    // The last call recorded is the button's transient, because the stamp was played before it.
    EXPECT_FLOAT_EQ(rec->Calls().back().intensity, 0.7f);
}

TEST_F(HapticManagerTest, ContinuousPatternStopsItselfAndARestartRunsAnewFromThen) {
    Qor_HapticManager& h = *f.haptic;
    h.PlayContinuous(0.8f, 0.3f, 2, false);
    EXPECT_TRUE(h.IsContinuousPlaying());
    EXPECT_FLOAT_EQ(h.intensity, 0.8f);
    EXPECT_FLOAT_EQ(h.sharpness, 0.3f);
    // One second at 60 frames gives about 60 updates; the bound of 50 leaves room for start and
    // rounding.
    engine.RunSeconds(1);
    EXPECT_GT(rec->Count(Kind::ContinuousUpdate), 50) << "the live values reach the pattern every frame";

    h.PlayContinuous(0.6f, 0.2f, 2, false);  // stops the first, runs 2 s from now
    EXPECT_EQ(rec->Count(Kind::StopAll), 1);
    EXPECT_EQ(rec->Count(Kind::ContinuousStart), 2);
    // The first pattern would have ended 2 s after its start. By now 1 + 1.5 = 2.5 s have passed
    // since then, but just 1.5 s since the restart.
    engine.RunSeconds(1.5f);
    EXPECT_TRUE(h.IsContinuousPlaying()) << "the first pattern's end no longer stops anything";
    EXPECT_EQ(rec->Count(Kind::StopAll), 1);
    // That makes 2.1 s since the restart, just past its 2 s, so the second stop is due.
    engine.RunSeconds(0.6f);
    EXPECT_FALSE(h.IsContinuousPlaying());
    EXPECT_EQ(rec->Count(Kind::StopAll), 2);
}

TEST_F(HapticManagerTest, SwitchingHapticsOffDuringAPatternLeavesItRunningUntilALaterStop) {
    Qor_HapticManager& h = *f.haptic;
    h.PlayContinuous(0.8f, 0.3f, 1, false);
    f.manager->ToggleVibrations();
    // The 1 s pattern runs out while haptics are off. Its own stop is then ignored, and it still
    // counts as playing at 1.5 s.
    engine.RunSeconds(1.5f);
    EXPECT_TRUE(h.IsContinuousPlaying());
    f.manager->ToggleVibrations();
    rec->Clear();
    engine.RunFrames(1);
    EXPECT_EQ(rec->Count(Kind::ContinuousUpdate), 1);
    // The button press stops the leftover pattern before its own pulse, hence the single StopAll.
    h.ButtonPress();
    EXPECT_FALSE(h.IsContinuousPlaying());
    EXPECT_EQ(rec->Count(Kind::StopAll), 1);
}

TEST_F(HapticManagerTest, IncrementerRisesForAboutASecondAndEndsWithAFullPulse) {
    Qor_HapticManager& h = *f.haptic;
    h.StartCoroutine(h.PlayIncrementer());
    engine.RunSeconds(1.2f);
    const auto& calls = rec->Calls();
    // 1.2 s is about 72 frames, yet at most 64 calls are accepted: the pulses come once a frame
    // for about a second and then cease.
    ASSERT_GE(calls.size(), 55u);
    ASSERT_LE(calls.size(), 64u);
    // The last call is left out, since the closing pulse has full intensity and zero sharpness and
    // would break the rising order.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        EXPECT_FLOAT_EQ(calls[i].intensity, 0.5f);
        EXPECT_LE(calls[i].sharpness, 0.5f);
        if (i) {
            EXPECT_GE(calls[i].sharpness, calls[i - 1].sharpness);
        }
    }
    EXPECT_FLOAT_EQ(calls.back().intensity, 1.0f);
    EXPECT_FLOAT_EQ(calls.back().sharpness, 0.0f);
}
