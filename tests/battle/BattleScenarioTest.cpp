#include <set>

#include <gtest/gtest.h>

#include "battle/BattleTest.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "battle/Zun_StripController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
int CountReports(const std::string& event) {
    int n = 0;
    for (const auto& report : PublisherKit::Reports()) n += report.event == event;
    return n;
}

using BattleScenarioTest = BattleTest;

// Runs frame by frame until `done` or `seconds` of game time; true when `done`.
template <class Fn>
bool RunUntil(Engine& engine, float seconds, Fn done) {
    const float end = Time::time() + seconds;
    while (Time::time() < end) {
        if (done()) return true;
        engine.RunFrames(1);
    }
    return done();
}

TEST_F(BattleScenarioTest, AWholeBattleDrivenThroughThePointer) {
    Build();
    GameController* gc = f.board.settings.gc;
    UIController* ui = f.board.settings.ui;
    f.DismissStartScreen(engine);
    ASSERT_TRUE(f.battle->isLevelActive);
    gc->currentMoney = 0;

    Kiv_Slot* socket = f.sockets[0][0];
    f.Dock(engine, socket);
    ASSERT_TRUE(socket->slotted);
    ASSERT_TRUE(f.battle->IsBattleStarted());
    EXPECT_EQ(f.strips[0]->activeSlotCount, 1);
    EXPECT_EQ(f.battle->activeSlotsOnStrips, 1);
    Zun_EnemyTower* towerA = f.towers[0][0];
    EXPECT_TRUE(towerA->IsActive());

    // The first wave leaves the towers 2 s after the docking.
    const float docked = Time::time();
    ASSERT_TRUE(RunUntil(engine, 3, [&] { return f.battle->enemiesSpawned > 0; }));
    EXPECT_NEAR(Time::time() - docked, 2.0f, 0.15f);

    // The cannon fires one unit per pass: 0.1 s after the shot plus the 1 s of FireRate level 1.
    std::set<int> seen;
    std::vector<float> shots;
    auto watch = [&] {
        for (const auto& unit : f.battle->activeUnits)
            if (unit && seen.insert(unit->GetInstanceID()).second) shots.push_back(Time::time());
    };
    watch();
    shots.clear();  // only shots fired from now on
    RunUntil(engine, 3.5f, [&] {
        watch();
        return shots.size() >= 3;
    });
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 1.1f, 0.05f);
    EXPECT_NEAR(shots[2] - shots[1], 1.1f, 0.05f);
    Zun_PlayerUnitController* unit = f.battle->activeUnits.back().get();
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(unit->GetAgent()->speed, 15.0f);
    EXPECT_EQ(unit->GetLevel(), 1);
    EXPECT_EQ(unit->gameObject()->GetComponent<Kiv_Part>(), nullptr);

    // Fights and crashes until the first area falls; the battleground then travels.
    const int startHp = f.battle->GetHp();
    ASSERT_TRUE(RunUntil(engine, 90, [&] {
        watch();
        return f.battle->GetCurrentAreaIndex() == 1;
    }));
    EXPECT_GT(f.battle->GetEnemiesDefeated(), 0);
    EXPECT_GT(gc->currentMoney, 5000);  // a tower's reward and the kills' income
    EXPECT_LE(f.battle->GetHp(), startHp);
    EXPECT_TRUE(f.battle->activeUnits.empty());
    EXPECT_FALSE(socket->gameObject()->activeSelf());
    EXPECT_FALSE(f.towers[1][0]->IsActive());
    const float cleared = Time::time();
    engine.RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(f.battleground->transform()->position().z, 0.0f);  // the 1 s pause
    engine.RunSeconds(1.6f);
    EXPECT_NEAR(f.battleground->transform()->position().z, 100.0f, 6.0f);  // half way
    ASSERT_TRUE(RunUntil(engine, 4, [&] { return f.battleground->transform()->position().z >= 200.0f; }));
    EXPECT_NEAR(Time::time() - cleared, 4.0f, 0.1f);
    ASSERT_TRUE(RunUntil(engine, 2, [&] { return f.towers[1][0]->IsActive(); }));
    EXPECT_NEAR(Time::time() - cleared, 5.0f, 0.1f);
    EXPECT_NEAR(f.battleground->transform()->eulerAngles().y, 350.0f, 0.01f);
    EXPECT_TRUE(socket->gameObject()->activeSelf());
    EXPECT_EQ(f.battle->GetCurrentWaypoint(), 1);

    // The last tower completes the level: the score panel, the report and the reward.
    Debug::Capture log;
    ASSERT_TRUE(RunUntil(engine, 90, [&] { return !f.battle->isLevelActive; }));
    EXPECT_EQ(f.battle->GetCurrentAreaIndex(), 2);
    EXPECT_TRUE(ui->levelCompleteScorePanel->activeSelf());
    EXPECT_EQ(CountReports("level_completed"), 1);
    EXPECT_EQ(CountReports("level_failed"), 0);
    const int reward = Zun_BattleController::RewardFor(f.battle->GetEnemiesDefeated(), 150);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(gc->secondCurrency, reward);
    EXPECT_EQ(f.victoryRewardTxt->text, "x " + std::to_string(reward));
    EXPECT_TRUE(log.Contains("Max reward - 150"));
    EXPECT_TRUE(log.Contains("Hammers lerp - " + std::to_string(reward)));
    EXPECT_TRUE(log.Contains("Enemies defeated - " + std::to_string(f.battle->GetEnemiesDefeated())));
    EXPECT_TRUE(f.battle->activeEnemyUnits.empty());
}

// A lamp in a strip's socket starts the battle but fires nothing, so the enemies walk in.
TEST_F(BattleScenarioTest, ZeroBaseHealthFailsTheLevelOnceWithNoStars) {
    Build();
    UIController* ui = f.board.settings.ui;
    f.DismissStartScreen(engine);
    f.Dock(engine, f.sockets[0][0], Kiv_PartType::Lamp);
    ASSERT_TRUE(f.sockets[0][0]->slotted);
    EXPECT_TRUE(f.battle->IsBattleStarted());
    EXPECT_EQ(f.strips[0]->activeSlotCount, 1);
    Debug::Capture log;
    ASSERT_TRUE(RunUntil(engine, 60, [&] { return !f.battle->isLevelActive; }));
    EXPECT_TRUE(f.battle->activeUnits.empty());
    EXPECT_EQ(f.battle->GetHp(), 0);
    // Five enemies of health 1 at 5 each; the one that fails the level is not counted.
    EXPECT_EQ(f.battle->GetEnemiesDefeated(), 4);
    EXPECT_EQ(CountReports("level_failed"), 1);
    EXPECT_TRUE(ui->levelCompleteStarsPanel->activeSelf());
    EXPECT_TRUE(log.Contains("Hammers lerp - 1"));
    EXPECT_EQ(f.defeatRewardTxt->text, "x 1");
    EXPECT_EQ(f.board.settings.gc->secondCurrency, 1);
    const int spawned = f.battle->enemiesSpawned;
    engine.RunSeconds(20);  // the waves have stopped: nothing more fails, nothing more spawns
    EXPECT_EQ(CountReports("level_failed"), 1);
    EXPECT_EQ(f.battle->enemiesSpawned, spawned);
    EXPECT_TRUE(f.battle->activeEnemyUnits.empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ui->endStarsHolder->GetChild(i)->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(BattleScenarioTest, TowersAndTheBaseReadTheLoadedProgress) {
    Build({.progressedLevels = 5, .healthLevel = 2});
    EXPECT_EQ(f.board.settings.gc->progressedLevels, 5);
    EXPECT_EQ(f.towers[0][0]->hp, 40);
    EXPECT_EQ(f.towers[0][0]->GetMaxHp(), 40);
    EXPECT_EQ(f.towers[0][1]->hp, 80);
    EXPECT_EQ(f.battle->GetHp(), 50);
    EXPECT_EQ(f.hpText->text, "50");
    // The reset of the level's money did not store default progress over the loaded one.
    EXPECT_EQ(PlayerPrefs::GetInt("progressedLevels"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 0);
}
}  // namespace

namespace {
// Stands in for the circuit manager's restore: sets the saved balance before the first tick.
class SavedBalanceRestore : public MonoBehaviour {
public:
    int seenAtFirstTick = -1;
    SavedBalanceRestore() = default;
    SavedBalanceRestore(const SavedBalanceRestore&) = default;
    void Start() override { GameController::Instance->currentMoney = 4200; }
    void Update() override {
        if (seenAtFirstTick < 0) seenAtFirstTick = GameController::Instance->currentMoney;
    }
};

TEST_F(BattleScenarioTest, ARestoredBalanceWinsOverTheLevelsResetWhateverTheOrder) {
    for (bool restoreFirst : {true, false}) {
        SavedBalanceRestore* restore = nullptr;
        auto make = [&] { restore = GameObject::Create("Circuit")->AddComponent<SavedBalanceRestore>(); };
        BattleFixture::Options options;
        if (restoreFirst) options.beforeBattle = make;
        ResetGameServices();
        PlayerPrefs::SetInt("currentLevel", 2);
        PlayerPrefs::SetInt("currentMoney", 777);  // last session's stored money
        engine.NewScene("Battle");
        f = BattleFixture::Build(options);
        if (!restoreFirst) make();
        engine.RunFrames(1);
        EXPECT_EQ(restore->seenAtFirstTick, 4200) << (restoreFirst ? "restore created first" : "battle created first");
    }
}
}  // namespace
