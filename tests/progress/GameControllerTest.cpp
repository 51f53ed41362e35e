/*
 * Runs the game controller through real scene loads and checks how progress, currencies and
 * settings move between PlayerPrefs, the controller and the UI texts. A test first stores values,
 * then loads a scene by build index and runs frames so that the start code reads them. Index 0 is
 * the boot scene, 1 the tutorial and 2 to 4 the levels, and many expected values follow from that
 * layout. Stored values and services are shared between scenes, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.hpp"
#include "interface/FloatVariable.hpp"
#include "interface/GameManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/services/RecordingHapticsService.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
// Boot, tutorial and three level scenes, each with the settings object; the boot scene's
// controller carries the LevelLoader.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that a test starts without stored keys; it also hands back the
        // haptics recorder the tests inspect.
        haptics = &ResetGameServices();
        std::vector<SceneManager::Entry> list;
        list.push_back({"Boot", [](Scene&) { SettingsFixture::Build({.bootScene = true}); }});
        list.push_back({"Tutorial", [](Scene&) { SettingsFixture::Build(); }});
        // The position in the list is the build index, so i matches both the index and the number
        // in the scene's name.
        for (int i = 2; i <= 4; ++i)
            list.push_back({"Level" + std::to_string(i), [](Scene&) { SettingsFixture::Build(); }});
        engine.sceneManager().SetBuildList(std::move(list));
    }
    void TearDown() override { ResetGameServices(); }

    // Leaves TutorialDone and LastScene alone; tests that start from the boot scene set those
    // themselves.
    void StoreProgress(int level, int progressed, int money, int second) {
        PlayerPrefs::SetInt("currentLevel", level);
        PlayerPrefs::SetInt("progressedLevels", progressed);
        PlayerPrefs::SetInt("currentMoney", money);
        PlayerPrefs::SetInt("secondCurrency", second);
        PlayerPrefs::SetInt("highScore", 0);
    }
    // The text and the error level must match on the same line, so an ordinary message containing
    // the text does not count.
    static bool HasErrorWith(const Debug::Capture& log, const std::string& part) {
        for (const auto& line : log.Lines())
            if (line.level == Debug::Level::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    int ActiveIndex() { return SceneManager::GetActiveScene().buildIndex(); }
    // Looked up on each call because a scene load builds a new controller. A scene must have been
    // loaded first, since the pointer is dereferenced unchecked.
    GameController& Gc() { return *GameController::Instance; }

    Engine engine;
    RecordingHapticsService* haptics = nullptr;
};
}  // namespace

TEST_F(GameControllerTest, FirstStartGoesThroughTheTutorialAndStoresTheDefaults) {
    Debug::Capture log;
    engine.LoadSceneNow(0);
    engine.RunFrames(1);  // the kit becomes ready; the boot scene asks for the tutorial
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel")) << "the boot scene never runs the progress load";
    EXPECT_FALSE(PlayerPrefs::HasKey("LastScene"));
    EXPECT_FALSE(log.Contains("At gc start"));

    // The scene change is requested in one frame and takes effect later, which is why the index
    // above is still 0.
    engine.RunFrames(2);
    ASSERT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(log.Contains("At gc start"));
    EXPECT_TRUE(log.Contains("At gc start end"));
    // The fallback of -1 tells a missing key from a stored 0.
    for (const char* key : {"currentLevel", "progressedLevels"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
    for (const char* key : {"currentMoney", "secondCurrency", "highScore"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("LastScene", -1), 1);
    ASSERT_FALSE(PublisherKit::Reports().empty());
    EXPECT_EQ(PublisherKit::Reports().front().event, "level_started");
    EXPECT_EQ(PublisherKit::Reports().front().level, 0) << "no ZunLevel stored";
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(GameControllerTest, LaterStartResumesTheLastSceneAndEachLevelStoresItsIndex) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 3);
    StoreProgress(3, 5, 1234, 7);
    engine.LoadSceneNow(0);
    engine.RunFrames(2);
    ASSERT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(Gc().currentLevel, 3);
    EXPECT_EQ(Gc().progressedLevels, 5);
    EXPECT_EQ(Gc().currentMoney, 1234);
    // The label follows currentLevel, not the 5 progressed levels.
    EXPECT_EQ(UIController::Instance->levelText->text, "LEVEL 3");
    EXPECT_EQ(UIController::Instance->totalMoneyTxt->text, "1,234");

    engine.LoadSceneNow(4);
    engine.RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastScene"), 4);
}

TEST_F(GameControllerTest, NextButtonInTheLastSceneWrapsToTheFirstLevelWhileProgressKeepsRising) {
    StoreProgress(4, 9, 0, 0);
    engine.LoadSceneNow(4);
    engine.RunFrames(1);
    // Drops calls recorded during the scene start, so the count below belongs to the button alone.
    haptics->Clear();

    Gc().OnNextButton();
    ASSERT_EQ(haptics->Count(RecordingHapticsService::Kind::Transient), 1);
    EXPECT_FLOAT_EQ(haptics->Calls()[0].intensity, 0.5f);
    EXPECT_FLOAT_EQ(haptics->Calls()[0].sharpness, 1.0f);
    engine.RunFrames(2);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("progressedLevels"), 10);
    // This is the new scene's controller, so the 10 has travelled through PlayerPrefs.
    EXPECT_EQ(Gc().progressedLevels, 10);

    Gc().OnNextButton();  // an ordinary step: 2 -> 3
    engine.RunFrames(2);
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("progressedLevels"), 11);
}

TEST_F(GameControllerTest, CurrenciesStayWithinTheirLimits) {
    engine.LoadSceneNow(2);
    engine.RunFrames(1);
    struct Case {
        int held, income, expected;
    };
    // Both currencies are held between 0 and 9,999,999: 300 - 500 gives -200 and becomes 0, while
    // 9,998,000 + 5,000 gives 10,003,000 and becomes 9,999,999.
    for (Case c :
         {Case{300, -500, 0}, Case{9'998'000, 5'000, 9'999'999}, Case{10, -10, 0}, Case{0, 2'147'483'647, 9'999'999}}) {
        Gc().currentMoney = c.held;
        Gc().IncrementMoney(c.income);
        EXPECT_EQ(Gc().currentMoney, c.expected) << c.held << " + " << c.income;
        Gc().secondCurrency = c.held;
        Gc().UpdateSecondCurrency(c.income);
        EXPECT_EQ(Gc().secondCurrency, c.expected) << c.held << " + " << c.income;
    }
    Gc().secondCurrency = 0;
    Gc().UpdateSecondCurrency(1234);
    // Unlike the money text, this one has no thousands separator.
    EXPECT_EQ(UIController::Instance->secondCurrencyTxt->text, "1234");
    EXPECT_FALSE(PlayerPrefs::GetInt("secondCurrency") == 1234) << "nothing is stored by a currency change";

    Gc().currentMoney = 500;
    // In contrast to an ordinary change, a reset is written to the store as well as to the field
    // and the text.
    Gc().ResetCurrency();
    EXPECT_EQ(Gc().currentMoney, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney", -1), 0);
    EXPECT_EQ(UIController::Instance->totalMoneyTxt->text, "0");
}

TEST_F(GameControllerTest, ProgressLoadRestoresStoredSettingsAndLeavesMissingOnesAsConfigured) {
    PlayerPrefs::SetInt("canSFX", 0);
    Debug::Capture log;
    engine.LoadSceneNow(2);
    engine.RunFrames(1);
    GameManager& manager = *Gc().manager;
    EXPECT_FALSE(manager.canSFX);
    EXPECT_TRUE(SettingsFixture::OffMark(UIController::Instance->sfxBtn)->activeSelf());
    EXPECT_TRUE(log.ContainsError("0"));
    EXPECT_TRUE(manager.canVibrate) << "no stored key keeps the configured value";
    EXPECT_FALSE(SettingsFixture::OffMark(UIController::Instance->vibrationBtn)->activeSelf());

    PlayerPrefs::SetInt("canSFX", 1);
    PlayerPrefs::SetInt("canVibrate", 7);  // anything but 1 is off
    // The reload builds a new manager, so the checks below go through Gc() again instead of the
    // reference taken above.
    engine.LoadSceneNow(2);
    engine.RunFrames(1);
    EXPECT_TRUE(Gc().manager->canSFX);
    EXPECT_FALSE(SettingsFixture::OffMark(UIController::Instance->sfxBtn)->activeSelf());
    EXPECT_FALSE(Gc().manager->canVibrate);
    EXPECT_TRUE(SettingsFixture::OffMark(UIController::Instance->vibrationBtn)->activeSelf());
}

TEST_F(GameControllerTest, DamagedStoredProgressIsBroughtBackIntoRange) {
    struct Case {
        int level, progressed, money, second, expectLevel, expectProgressed, expectMoney, expectSecond;
    };
    // A level outside 1 to 4 falls back to 2, the first level scene, and progress below 1 becomes
    // 1. In the second row 9 becomes 2, 0 becomes 1 and 20,000,000 is cut to 9,999,999. The last
    // row is valid and stays as it is.
    for (Case c : {Case{0, 3, -50, 5, 2, 3, 0, 5}, Case{9, 0, 10, 20'000'000, 2, 1, 10, 9'999'999},
                   Case{-4, -4, 12'000'000, -1, 2, 1, 9'999'999, 0}, Case{1, 1, 0, 0, 1, 1, 0, 0}}) {
        StoreProgress(c.level, c.progressed, c.money, c.second);
        Debug::Capture log;
        engine.LoadSceneNow(2);
        engine.RunFrames(1);
        EXPECT_EQ(Gc().currentLevel, c.expectLevel) << c.level;
        EXPECT_EQ(Gc().progressedLevels, c.expectProgressed) << c.progressed;
        EXPECT_EQ(Gc().currentMoney, c.expectMoney) << c.money;
        EXPECT_EQ(Gc().secondCurrency, c.expectSecond) << c.second;
        // Level and money are enough to decide this, because each row with bad progress or second
        // currency also has a bad level.
        const bool damaged = c.level != c.expectLevel || c.money != c.expectMoney;
        EXPECT_EQ(HasErrorWith(log, "Stored"), damaged) << c.level << " " << c.money;
    }
    // A level past the build, stored by an older build with more scenes, still advances safely.
    StoreProgress(40, 40, 0, 0);
    engine.LoadSceneNow(3);
    engine.RunFrames(1);
    // The load turned 40 into 2, and the step counts from that stored level rather than from the
    // active scene 3: 2 + 1 gives 3, not 4.
    Gc().OnNextButton();
    engine.RunFrames(2);
    EXPECT_EQ(ActiveIndex(), 3);
}

TEST_F(GameControllerTest, BootFallsBackToTheFirstLevelForAStoredSceneThatDoesNotExist) {
    // 0 is the boot scene itself and 5 is one past the last index, so these cover both edges as
    // well as values far outside.
    for (int stored : {0, -2, 5, 99}) {
        ResetGameServices();
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", stored);
        Debug::Capture log;
        engine.LoadSceneNow(0);
        engine.RunFrames(2);
        EXPECT_EQ(ActiveIndex(), 2) << stored;
        EXPECT_TRUE(HasErrorWith(log, "LastScene")) << stored;
        // The level that was loaded instead stores its own index, which replaces the bad value.
        EXPECT_EQ(PlayerPrefs::GetInt("LastScene"), 2) << stored;
    }
}

TEST_F(GameControllerTest, TimeElapsedAccumulatesScaledTime) {
    engine.LoadSceneNow(2);
    Time::SetTimeScale(2);
    // Only the difference is checked, so whatever the variable held after the load does not
    // matter.
    const float before = Gc().timeElapsed->Value;
    engine.RunFrames(30);
    // 30 frames of 1/60 second make 0.5 seconds, doubled by the time scale to 1.
    EXPECT_NEAR(Gc().timeElapsed->Value - before, 1.0f, 1e-3f);
    // The time scale is set through a static call, so it is put back for later tests.
    Time::SetTimeScale(1);
}
