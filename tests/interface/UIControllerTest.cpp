/*
 * Drives the interface controller through a scene built by SettingsFixture, stepping the engine by
 * hand so that money counts, star schedules and button timers can be checked at chosen moments. A
 * test changes the balance or calls the controller, runs some frames or seconds, then reads label
 * texts, font sizes and active flags. The game services are shared state, so the fixture class
 * resets them before and after a test; the bonus test builds its own engine and scene and resets
 * them itself first.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/SettingsFixture.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
class UIControllerTest : public ::testing::Test {
protected:
    // Order matters: services are cleared first, the scene is opened before the fixture fills it,
    // and one frame runs so that a test begins with objects that have already been through a
    // frame.
    void SetUp() override {
        ResetGameServices();
        engine.NewScene("Level", 2);
        f = SettingsFixture::Build();
        engine.RunFrames(1);
    }
    void TearDown() override { ResetGameServices(); }

    Engine engine;
    SettingsFixture f;
};
}  // namespace

TEST_F(UIControllerTest, MoneyCounterStartsNextFrameAndEndsOnTheSumInHalfASecond) {
    f.gc->currentMoney = 1000;
    f.ui->UpdateLevelStats();
    ASSERT_EQ(f.totalMoneyTxt->text, "1,000");

    f.ui->IncrementMoney(250, 0);
    EXPECT_EQ(f.gc->currentMoney, 1250);
    EXPECT_EQ(f.totalMoneyTxt->text, "1,000") << "the label keeps its text in the frame of the call";

    engine.RunFrames(1);
    EXPECT_EQ(f.totalMoneyTxt->fontSize, 70);
    // The running count is written without grouping, which is what lets stoi read it; on the
    // grouped "1,000" it would stop at the comma and return 1.
    int last = std::stoi(f.totalMoneyTxt->text);
    EXPECT_GT(last, 1000);
    EXPECT_LT(last, 1250);
    int frames = 1;
    // Font size 70 marks a count in progress and 60 its end. The cap of 120 frames ends the loop
    // if the size never goes back.
    while (f.totalMoneyTxt->fontSize == 70 && frames < 120) {
        engine.RunFrames(1);
        ++frames;
        const int shown = std::stoi(f.totalMoneyTxt->text);
        EXPECT_GE(shown, last);
        last = shown;
    }
    EXPECT_EQ(f.totalMoneyTxt->text, "1250");
    EXPECT_EQ(f.totalMoneyTxt->fontSize, 60);
    EXPECT_GE(frames, 30);  // about 0.5 s at 60 frames a second
    EXPECT_LE(frames, 33);
}

// The label must never show money the player does not have, nor a negative figure.
TEST_F(UIControllerTest, MoneyCounterEndsOnTheClampedBalanceAndCountsDown) {
    struct Case {
        int held, income;
        const char* finalText;
        int stored;
    };
    // 9,999,990 + 100 would be 10,000,090 and is held at 9,999,999; 300 - 500 would be -200 and is
    // held at 0. The stored balance is checked before any frame runs, the label only after 0.7 s,
    // by which time the count is over and the next case can reuse the controller.
    for (Case c : {Case{1000, -300, "700", 700}, Case{9'999'990, 100, "9999999", 9'999'999}, Case{300, -500, "0", 0}}) {
        f.gc->currentMoney = c.held;
        f.ui->IncrementMoney(c.income, 0);
        EXPECT_EQ(f.gc->currentMoney, c.stored);
        engine.RunSeconds(0.7f);
        EXPECT_EQ(f.totalMoneyTxt->text, c.finalText);
    }
}

TEST_F(UIControllerTest, MoneyCounterFollowsGameTime) {
    f.gc->currentMoney = 0;
    f.ui->IncrementMoney(600, 0.5f);
    engine.RunSeconds(0.45f);
    EXPECT_EQ(f.totalMoneyTxt->fontSize, 60) << "waits its delay";
    // Only 0.7 s of real time pass in all, less than the 0.5 s delay plus the 0.5 s count, so a
    // counter running on real time would still be short of 600.
    Time::SetTimeScale(3);
    engine.RunSeconds(0.25f);  // 0.75 s of game time: the delay and the count are over
    Time::SetTimeScale(1);
    EXPECT_EQ(f.totalMoneyTxt->text, "600");
}

TEST(UIControllerFormat, FormatAmountGivesTheShortForms) {
    NumberFormat::SetLocale("en");
    struct Case {
        int amount;
        const char* text;
    };
    // From 1000 the amount is divided by 1000 and from 1,000,000 by a million, then rounded to two
    // decimals: 1005 gives 1.005 and so "1.01k". 999,999 is still below the million, hence
    // "1000.00k". Negative amounts stay plain.
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.00k"}, Case{1005, "1.01k"}, Case{12345, "12.35k"},
                   Case{999'999, "1000.00k"}, Case{1'000'000, "1.00mn"}, Case{1'234'567, "1.23mn"},
                   Case{9'999'999, "10.00mn"}, Case{-5000, "-5000"}})
        EXPECT_EQ(UIController::FormatAmount(c.amount), c.text) << c.amount;
    NumberFormat::SetLocale("de");
    EXPECT_EQ(UIController::FormatAmount(12345), "12,35k");
    // The locale is set through a static call and would outlast this test, so it is put back.
    NumberFormat::SetLocale("en");
}

TEST_F(UIControllerTest, StarsPanelLightsStarsOnItsSchedule) {
    Transform* stars = f.ui->endStarsHolder;
    auto lit = [&](int k) { return stars->GetChild(k)->GetChild(1)->gameObject()->activeSelf(); };
    f.hudPanel->SetActive(true);
    f.ui->ActivateLevelComplete(true, 2);
    EXPECT_FALSE(f.hudPanel->activeSelf());
    EXPECT_TRUE(f.ui->levelCompleteStarsPanel->activeSelf());
    // With two stars earned, the first lights between 0.45 and 0.55 s and the second by 0.75 s; a
    // further second shows that the third stays dark.
    engine.RunSeconds(0.45f);
    EXPECT_FALSE(lit(0));
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(lit(1));
    engine.RunSeconds(1);
    EXPECT_FALSE(lit(2));

    f.ui->ActivateLevelComplete(false, 3);
    EXPECT_TRUE(f.ui->levelCompleteScorePanel->activeSelf());
}

TEST_F(UIControllerTest, StartScreenShowsTheRightHudAndOnlyCodeListenersHearIt) {
    int heard = 0;
    f.ui->onStartScreenDisabled.AddListener([&] { ++heard; });
    f.ui->DeactivateStartPanel();
    EXPECT_FALSE(f.startPanel->activeSelf());
    EXPECT_TRUE(f.hudPanel->activeSelf());
    EXPECT_EQ(heard, 1);

    f.ui->ActivateStartScreen();
    EXPECT_TRUE(f.startPanel->activeSelf());
    EXPECT_FALSE(f.hudPanel->activeSelf());
}

TEST(UIControllerBonus, BonusSceneShowsTheBonusHud) {
    ResetGameServices();
    Engine engine;
    engine.NewScene("Bonus", 2);
    // The same call that opens hudPanel in an ordinary level has to open hudBonusPanel here;
    // isBonus is the only option given to the build.
    SettingsFixture f = SettingsFixture::Build({.isBonus = true});
    f.ui->DeactivateStartPanel();
    EXPECT_TRUE(f.hudBonusPanel->activeSelf());
    EXPECT_FALSE(f.hudPanel->activeSelf());
}

TEST_F(UIControllerTest, GuideButtonAppearsOnceAndClosesAfterTenSeconds) {
    f.ui->ActivateGuideButton();
    GameObject* guide = f.ui->guideBtn;
    EXPECT_TRUE(guide->activeSelf());
    // At 10.2 s the ten seconds are over but the button is still active; by 10.7 s it must be
    // gone, and a second activation must not bring it back.
    engine.RunSeconds(10.2f);
    EXPECT_TRUE(guide->activeSelf()) << "closing animation plays first";
    engine.RunSeconds(0.5f);
    EXPECT_FALSE(guide->activeSelf());
    f.ui->ActivateGuideButton();
    EXPECT_FALSE(guide->activeSelf());
}
