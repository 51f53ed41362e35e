/*
 * Checks the battle controller's rules one at a time on the fixture's level: base damage, rewards,
 * unit counts, falling towers, the tap boost and upgrades. A built level waits behind the start
 * screen, so tests that need play under way dismiss it first and then call the controller or a
 * tower directly. Results are read from the controller's state, the health bar and texts, the
 * publisher reports and the log. TakeDamage on the base takes a multiplier, not health points: 1
 * costs 5 health and 5 costs 20.
 */
#include <gtest/gtest.h>

#include "battle/BattleTest.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "battle/Zun_StripController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
int CountReports(const std::string& event) {
    int n = 0;
    for (const auto& report : PublisherKit::Reports()) n += report.event == event;
    return n;
}

// The pairs pin both ends of each ramp. Damage stays at 5 for 0 and 1 and stops growing at 20. The
// reward reaches its maximum at 900 defeats and rounds down (899 of 900 times 150 is 149.8, paid
// as 149), yet a single defeat still pays 1 rather than 0.
TEST(BattleNumbers, BaseDamageAndRewardFollowTheirRamps) {
    const int damage[][2] = {{0, 5}, {1, 5}, {2, 8}, {3, 12}, {4, 16}, {5, 20}, {9, 20}};
    for (const auto& [mult, expected] : damage) EXPECT_EQ(Zun_BattleController::DamageFor(mult), expected) << mult;
    const int reward[][2] = {{0, 0}, {1, 1}, {90, 15}, {899, 149}, {900, 150}, {5000, 150}};
    for (const auto& [defeated, expected] : reward)
        EXPECT_EQ(Zun_BattleController::RewardFor(defeated, 150), expected) << defeated;
}

using BattleControllerTest = BattleTest;

TEST_F(BattleControllerTest, LevelStartHidesTheBattleResetsMoneyAndTriplesTheReward) {
    Build();
    EXPECT_FALSE(f.battle->isLevelActive);
    EXPECT_EQ(f.battle->maxRewardPerDefeat, 150);
    EXPECT_EQ(f.battle->GetHp(), 25);
    EXPECT_EQ(f.hpText->text, "25");
    EXPECT_EQ(f.battle->GetActiveStripes(), 2);  // counted before the level start switches them off
    EXPECT_FALSE(f.strips[0]->isActive);
    EXPECT_FALSE(f.sockets[0][0]->gameObject()->activeSelf());
    EXPECT_FALSE(f.board.settings.buyButton->activeSelf());
    f.DismissStartScreen(engine);
    EXPECT_TRUE(f.battle->isLevelActive);
    EXPECT_TRUE(f.sockets[1][2]->gameObject()->activeSelf());
    EXPECT_TRUE(f.board.settings.buyButton->activeSelf());
    // Leaving the start screen makes the level active, but the battle itself waits for a part to
    // be docked, so the towers stay idle.
    EXPECT_FALSE(f.battle->IsBattleStarted());
    EXPECT_FALSE(f.towers[0][0]->IsActive());
}

TEST_F(BattleControllerTest, DamageMovesTheBarAndFailsTheLevelOnce) {
    Build({.healthLevel = 2});
    f.DismissStartScreen(engine);
    ASSERT_EQ(f.battle->GetHp(), 50);
    // Multiplier 5 costs 20 and multiplier 1 costs 5, which takes the base from 50 to 25.
    f.battle->TakeDamage(5);
    f.battle->TakeDamage(1);
    EXPECT_EQ(f.battle->GetHp(), 25);
    EXPECT_EQ(f.hpText->text, "25");
    // At half health the fill has half its full x scale of 3 and has moved half of the 7.5 units
    // to the empty position, so its x scale and position must change together.
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localPosition().x, -3.75f);
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localScale().y, 1.0f);
    // A multiplier of 9 is past the ramp's end and costs 20, leaving 5.
    f.battle->TakeDamage(9);
    EXPECT_EQ(f.battle->GetHp(), 5);
    Debug::Capture log;
    // The first hit takes the last 5 health and fails the level; the second lands on a base
    // already at 0 and must neither go below it nor report and pay again.
    f.battle->TakeDamage(1);
    f.battle->TakeDamage(1);
    EXPECT_EQ(f.battle->GetHp(), 0);
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localPosition().x, -7.5f);
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localScale().x, 0.0f);
    EXPECT_EQ(CountReports("level_failed"), 1);
    EXPECT_EQ(log.Count("Max reward - 150"), 1);
    EXPECT_TRUE(log.Contains("Hammers lerp - 0"));
    EXPECT_TRUE(log.Contains("Enemies defeated - 0"));
    EXPECT_EQ(f.defeatRewardTxt->text, "x 0");
    EXPECT_EQ(f.victoryRewardTxt->text, "x 0");
    EXPECT_FALSE(f.battle->isLevelActive);
    EXPECT_TRUE(f.board.settings.ui->levelCompleteStarsPanel->activeSelf());
}

// Adding or removing the same unit twice must count once. The defeat count sets the level's
// reward, so a repeated removal would raise the pay.
TEST_F(BattleControllerTest, UnitsAreRegisteredAndCountedOnce) {
    Build();
    GameObject* enemy = Object::Instantiate(f.enemyTemplate, Vector3(0, 0, 150), Quaternion::identity());
    auto* unit = enemy->GetComponent<Zun_EnemyUnitController>();
    f.battle->OnAddEnemyUnit(unit);
    f.battle->OnAddEnemyUnit(unit);
    EXPECT_EQ(f.battle->enemiesSpawned, 1);
    EXPECT_EQ(f.battle->activeEnemyUnits.size(), 1u);
    f.battle->OnRemoveEnemyUnit(unit);
    f.battle->OnRemoveEnemyUnit(unit);
    EXPECT_EQ(f.battle->GetEnemiesDefeated(), 1);
    EXPECT_TRUE(f.battle->activeEnemyUnits.empty());
}

TEST_F(BattleControllerTest, ATowerOutsideTheCurrentAreaChangesNothing) {
    Build();
    // This tower belongs to the second area while the first is current, so neither area's list may
    // shrink.
    f.battle->OnTowerDestroyed(f.towers[1][0]);
    EXPECT_EQ(f.battle->GetCurrentAreaIndex(), 0);
    EXPECT_EQ(f.battle->areas[0].towers.size(), 2u);
    EXPECT_EQ(f.battle->areas[1].towers.size(), 1u);
}

TEST_F(BattleControllerTest, WithOneAreaTheLastTowerCompletesTheLevelInPlace) {
    // No frames run yet, so the areas and waypoints are cut down to one before the level's first
    // frame sees them.
    Build({}, 0);
    f.battle->areas.resize(1);
    f.battle->areas[0].towers = {f.towers[0][0]};
    f.battle->waypoints.resize(1);
    engine.RunFrames(2);
    f.DismissStartScreen(engine);
    GameController* gc = f.board.settings.gc;
    // Read before the win, because the report carries the level just played while the win raises
    // the stored count by one.
    const int played = gc->progressedLevels;
    f.towers[0][0]->TakeDamage(1);
    EXPECT_EQ(CountReports("level_completed"), 1);
    EXPECT_EQ(PublisherKit::Reports().back().level, played);
    EXPECT_EQ(gc->progressedLevels, played + 1) << "the win is committed at once";
    EXPECT_TRUE(f.board.settings.ui->levelCompleteScorePanel->activeSelf());
    EXPECT_FALSE(f.battle->isLevelActive);
    EXPECT_EQ(gc->currentMoney, 5000);  // the tower's reward, with no enemy spawned yet
    engine.RunFrames(1);
    EXPECT_EQ(f.battleground->transform()->position().z, 0.0f);
    f.battle->OnTowerDestroyed(f.towers[0][1]);  // after the end, ignored
    EXPECT_EQ(CountReports("level_completed"), 1);
}

TEST_F(BattleControllerTest, FloorTapsTripleTheTimeScaleForHalfAGameSecondAfterTheLast) {
    Build();
    f.DismissStartScreen(engine);
    // The press is held for one frame so that the engine sees it before the release.
    auto tap = [&] {
        engine.input().MovePointer(f.BoostPixel());
        engine.input().PressPointer(f.BoostPixel());
        engine.RunFrames(1);
        engine.input().ReleasePointer(f.BoostPixel());
    };
    tap();
    EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
    engine.RunFrames(5);  // 0.25 game seconds
    tap();
    engine.RunFrames(8);  // 0.45 game seconds after the second tap
    // The first tap is by now more than 0.6 game seconds old, so the scale is still 3 only because
    // the second tap started the half second again.
    EXPECT_FLOAT_EQ(Time::timeScale(), 3.0f);
    // Four more frames of 0.05 game seconds bring it to 0.65 after the second tap, past the half
    // second.
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BattleControllerTest, AnUpgradeOfAnyKindRefillsTheBase) {
    // The second currency has to cover both upgrades below.
    Build({.secondCurrency = 100});
    f.DismissStartScreen(engine);
    f.battle->TakeDamage(5);
    ASSERT_EQ(f.battle->GetHp(), 5);
    // Speed leaves the maximum at 25 but still refills the base from 5; Health then raises the
    // maximum to 50 and fills up to it.
    f.upgrades->Upgrade(UpgradeType::Speed);
    EXPECT_EQ(f.battle->GetHp(), 25);
    EXPECT_FLOAT_EQ(f.hpBarFill->transform()->localScale().x, 3.0f);
    f.upgrades->Upgrade(UpgradeType::Health);
    EXPECT_EQ(f.battle->GetHp(), 50);
    EXPECT_EQ(f.battle->GetCurrentMaxHp(), 50);
}
}  // namespace
