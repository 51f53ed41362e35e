/*
 * Checks that the sound and vibration settings agree between the buttons, the manager's flags and
 * the stored preferences. The tests start from a wired settings object and look at its links, at
 * what a button press changes, and at what a newly built level reads back from the store.
 */
#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.hpp"
#include "interface/GameManager.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "progress/GameController.hpp"

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameServices();
        engine.NewScene("Level", 2);
        f = SettingsFixture::Build();
    }
    void TearDown() override { ResetGameServices(); }

    Engine engine;
    SettingsFixture f;
};
}  // namespace

// The other tests reach the manager through these links, so a failure here explains failures
// there.
TEST_F(SettingsTest, FixtureWiresTheSettingsObject) {
    EXPECT_EQ(f.manager->ui.get(), f.ui);
    EXPECT_EQ(f.manager->gc.get(), f.gc);
    EXPECT_EQ(f.manager->hapticManager.get(), f.haptic);
    EXPECT_EQ(f.manager->audioManager.get(), f.audio);
    EXPECT_EQ(f.gc->manager.get(), f.manager);
    EXPECT_EQ(f.gc->ui.get(), f.ui);
    EXPECT_EQ(f.gc->haptic.get(), f.haptic);
    EXPECT_EQ(f.ui->gc.get(), f.gc);
    EXPECT_EQ(f.ui->audioManager.get(), f.audio);
    EXPECT_EQ(UIController::Instance.get(), f.ui);
}

TEST_F(SettingsTest, TogglesStoreTheSettingAndShowTheOffMark) {
    GameObject* sfxOff = SettingsFixture::OffMark(f.sfxBtn);
    GameObject* vibOff = SettingsFixture::OffMark(f.vibrationBtn);
    f.ui->OnSFXButton();
    EXPECT_FALSE(f.manager->canSFX);
    EXPECT_TRUE(sfxOff->activeSelf());
    // The default of -1 tells a setting that was never stored from one stored as 0.
    EXPECT_EQ(PlayerPrefs::GetInt("canSFX", -1), 0);
    f.ui->OnSFXButton();
    EXPECT_TRUE(f.manager->canSFX);
    EXPECT_FALSE(sfxOff->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("canSFX", -1), 1);

    f.ui->OnVibrateButton();
    EXPECT_FALSE(f.manager->canVibrate);
    EXPECT_TRUE(vibOff->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("canVibrate", -1), 0);
    EXPECT_TRUE(f.manager->canSFX) << "each button flips only its own setting";
}

TEST_F(SettingsTest, SettingsSurviveASceneChangeThroughTheStore) {
    f.manager->ToggleSFX();
    f.manager->ToggleVibrations();
    // The level sits at index 2, and loading it builds a second settings object, so the flags can
    // come back just through the store.
    engine.sceneManager().SetBuildList(
        {{"Boot", [](Scene&) {}}, {"Tutorial", [](Scene&) {}}, {"Level", [](Scene&) { SettingsFixture::Build(); }}});
    engine.LoadSceneNow(2);
    engine.RunFrames(1);
    // The fixture's own pointers belong to the scene that was replaced, so the new objects are
    // reached through the instances.
    auto* manager = GameController::Instance->manager.get();
    EXPECT_FALSE(manager->canSFX);
    EXPECT_FALSE(manager->canVibrate);
    EXPECT_TRUE(SettingsFixture::OffMark(UIController::Instance->sfxBtn)->activeSelf());
}
