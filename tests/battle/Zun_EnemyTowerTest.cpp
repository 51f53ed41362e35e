/*
 * Checks how the level, the wave list and the parts on the strips decide an enemy tower's health,
 * spawn times, enemies and reward. The number rules are called directly, without a scene; the
 * fixture tests build a battle, set their values and let engine frames pass. Spawns are read from
 * the battle controller's running count, so SpawnTimes has to start right after ActivateTower
 * wherever its times are compared with fixed ones.
 */
#include <gtest/gtest.h>

#include "battle/AutoMove.hpp"
#include "battle/BattleTest.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/time/Time.hpp"
#include "progress/GameController.hpp"

namespace {
TEST(TowerNumbers, DifficultyAndRewardFollowTheLevel) {
    // The multiplier is the level less one, held between 1 and 10: level 5 gives 4, while 11 and
    // 12 both give 10.
    const int health[][2] = {{1, 1}, {2, 1}, {5, 4}, {11, 10}, {12, 10}};
    for (const auto& [level, m] : health) EXPECT_EQ(Zun_EnemyTower::HealthMultiplier(level), m) << level;
    // Two more for each level above the first, capped at 10: level 6 gives 2 × 5 = 10 and level 12
    // gives no more.
    const float speed[][2] = {{1, 0}, {2, 2}, {6, 10}, {12, 10}};
    for (const auto& [level, s] : speed) EXPECT_EQ(Zun_EnemyTower::SpeedIncrement(static_cast<int>(level)), s);
    // Levels up to 3 take the first colour, then the three go round: level 5 gives 2 and level 6
    // is back at 0.
    const int colour[][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 0}, {7, 1}};
    for (const auto& [level, c] : colour) EXPECT_EQ(Zun_EnemyTower::ColorIndex(level, 3), c) << level;
    // The reward falls in a straight line from 5000 at 10 spawned to 1000 at 120 and is flat
    // outside that range; 65 is half way, hence 3000.
    const int reward[][2] = {{0, 5000}, {10, 5000}, {65, 3000}, {120, 1000}, {500, 1000}};
    for (const auto& [spawned, r] : reward) EXPECT_EQ(Zun_EnemyTower::RewardFor(spawned), r) << spawned;
}

using TowerTest = BattleTest;

// Times (from activation) at which the battle controller registered each new enemy.
std::vector<float> SpawnTimes(Engine& engine, Zun_BattleController* battle, float seconds) {
    std::vector<float> times;
    const float start = Time::time();
    // Counting from the present total leaves out enemies spawned before the call.
    int seen = battle->enemiesSpawned;
    while (Time::time() - start < seconds) {
        engine.RunFrames(1);
        for (; seen < battle->enemiesSpawned; ++seen) times.push_back(Time::time() - start);
    }
    return times;
}

TEST_F(TowerTest, AtLevelFiveHealthIsScaledColouredAndTakenTenPerUnitLevel) {
    Build({.progressedLevels = 5});
    Zun_EnemyTower* tower = f.towers[0][0];
    EXPECT_EQ(tower->hp, 40);
    EXPECT_EQ(tower->hpText->text, "40");
    EXPECT_EQ(tower->enemyColor->GetColor("_BaseColor"), tower->colors[2]);
    tower->TakeDamage(1);
    EXPECT_EQ(tower->hp, 30);
    // With 30 of 40 health a quarter is gone: the fill moves by 7.5 × 0.25 and its scale shrinks
    // to 3 × 0.75 = 2.25.
    EXPECT_FLOAT_EQ(tower->hpBarFill->transform()->localPosition().x, -7.5f * 0.25f);
    EXPECT_FLOAT_EQ(tower->hpBarFill->transform()->localScale().x, 2.25f);
    tower->TakeDamage(4);  // overkill: the label goes negative
    EXPECT_EQ(tower->hpText->text, "-10");
    tower->TakeDamage(4);  // a second soldier in the same frame pays nothing more
    EXPECT_EQ(f.board.settings.gc->currentMoney, 5000);
    EXPECT_EQ(f.battle->areas[0].towers.size(), 1u);
}

TEST_F(TowerTest, WavesAtLevelOneWithTheirPausesThenTheRoutineEnds) {
    Build();
    f.towers[0][0]->ActivateTower();
    const std::vector<float> times = SpawnTimes(engine, f.battle, 18);
    // [3, 5]: spawns 2 s apart, a 1.5 s delay after the wave cut and a pause of 0.5 × 3/8.
    const float expected[] = {2, 4, 6, 8.1875f, 9.6875f, 11.1875f, 12.6875f, 14.1875f};
    // The last spawn comes at about 14.2 s of the 18 s watched, so a ninth enemy would show up
    // here.
    ASSERT_EQ(times.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(times[i], expected[i], 0.06f) << i;
    EXPECT_EQ(f.towers[0][0]->currentWave, 3);
}

TEST_F(TowerTest, PartLevelsOnTheStripsShortenTheDelayDownToAFifth) {
    Build({}, 0);
    // A single wave keeps the pause between waves out of the measured gaps.
    f.towers[0][0]->enemiesPerWave = {12};
    engine.RunFrames(2);
    f.battle->activeSlotsOnStrips = 8;
    f.towers[0][0]->ActivateTower();
    const std::vector<float> times = SpawnTimes(engine, f.battle, 20);
    ASSERT_EQ(times.size(), 12u);
    const float gaps[] = {2, 1.8f, 1.6f, 1.4f, 1.2f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0.2f};
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(times[i + 1] - times[i], gaps[i], 0.04f) << i;
}

TEST_F(TowerTest, AtLevelTwelveWavesAreTenfoldAndEnemiesFaster) {
    Build({.progressedLevels = 12});
    Zun_EnemyTower* tower = f.towers[0][1];  // one wave of 2
    EXPECT_EQ(tower->hp, 200);
    f.battle->activeSlotsOnStrips = 40;  // the shortest delay, to keep the run short
    tower->ActivateTower();
    engine.RunSeconds(2.05f);
    ASSERT_EQ(f.battle->activeEnemyUnits.size(), 1u);
    Zun_EnemyUnitController* first = f.battle->activeEnemyUnits[0].get();
    EXPECT_FLOAT_EQ(first->speed, 20.0f);
    EXPECT_EQ(first->GetIncome(), 10);
    EXPECT_FLOAT_EQ(first->transform()->position().y, 0.0f);
    EXPECT_LE(first->transform()->position().z, 95.0f);
    EXPECT_NEAR(first->GetComponent<AutoMove>()->direction.z, -20.0f, 1e-4f);
    const std::vector<float> times = SpawnTimes(engine, f.battle, 12);
    // The wave of 2 becomes 2 × 10 = 20, counting the enemy that came before SpawnTimes began.
    EXPECT_EQ(f.battle->enemiesSpawned, 20);
}

TEST_F(TowerTest, AnEnemyReachingAStripCostsTheBaseByItsHealthAndPays) {
    Build();
    f.DismissStartScreen(engine);
    GameObject* copy = Object::Instantiate(f.enemyTemplate, Vector3(-10, 0, 46),
                                           Quaternion::LookRotation(Vector3(0, 0, -1)));
    auto* enemy = copy->GetComponent<Zun_EnemyUnitController>();
    enemy->hp = 2;
    // The copy was turned to face -z, so its forward carries it from z = 46 towards the strip.
    enemy->InitializeMovement(copy->transform()->forward());
    f.battle->OnAddEnemyUnit(enemy);
    const int money = f.board.settings.gc->currentMoney;
    engine.RunSeconds(1);
    EXPECT_EQ(f.battle->GetHp(), 17);
    EXPECT_EQ(f.battle->GetEnemiesDefeated(), 1);
    EXPECT_EQ(f.board.settings.gc->currentMoney, money + 20);
    EXPECT_TRUE(f.battle->activeEnemyUnits.empty());
}
}  // namespace
