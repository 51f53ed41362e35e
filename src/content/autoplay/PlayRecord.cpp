#include "content/autoplay/PlayRecord.hpp"

#include <cmath>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/IncomeRateCalculator.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Time.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
int Money() { return GameController::Instance ? GameController::Instance->currentMoney : 0; }
int Second() { return GameController::Instance ? GameController::Instance->secondCurrency : 0; }
int Progressed() { return GameController::Instance ? GameController::Instance->progressedLevels : 0; }
double Rounded(double v) { return std::round(v * 100) / 100; }

Json UpgradeLevels() {
    return Json::array({PlayerPrefs::GetInt(StoredKeys::kFireRateLevel, 1),
                        PlayerPrefs::GetInt(StoredKeys::kHealthLevel, 1),
                        PlayerPrefs::GetInt(StoredKeys::kSpeedLevel, 1)});
}
}  // namespace

void PlayRecord::Write(const std::string& line) {
    if (!out_) return;
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

void PlayRecord::OnSceneEntered(int scene) {
    if (started_) {
        const Income total = sceneIncome_;
        earlier_.towers += total.towers;
        earlier_.enemies += total.enemies;
        earlier_.lamps += total.lamps;
    }
    scene_ = scene;
    sceneIncome_ = {};
    towers_.clear();
    started_ = playing_ = deadEnd_ = false;
    stuckSince_ = -1;
}

void PlayRecord::OnStartScreen(const Actions& actions) {
    if (started_) return;
    started_ = true;
    for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>(true))
        towers_.push_back({tower, false});
    moneyBefore_ = sceneMoneyBase_ = Money();
    secondBefore_ = Second();
    before_ = sceneActionsBase_ = actions;
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    defeatedSeen_ = battle ? battle->GetEnemiesDefeated() : 0;
}

void PlayRecord::OnPlay() {
    playing_ = true;
    playedAt_ = Time::time();
}

void PlayRecord::Watch(const Actions& actions) {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    if (battle) {
        for (Tower& t : towers_) {
            if (t.paid || (t.tower && t.tower->hp > 0)) continue;
            t.paid = true;
            sceneIncome_.towers += Zun_EnemyTower::RewardFor(battle->enemiesSpawned);
        }
        const int defeated = battle->GetEnemiesDefeated();
        const int spawnHp = !towers_.empty() && towers_.front().tower ? towers_.front().tower->enemySpawnHP : 1;
        // An enemy pays ten times its health at spawn (the tower's enemySpawnHP).
        if (defeated > defeatedSeen_) sceneIncome_.enemies += 10LL * spawnHp * (defeated - defeatedSeen_);
        defeatedSeen_ = defeated;
    }
    sceneIncome_.lamps = (Money() - sceneMoneyBase_) + (actions.spent - sceneActionsBase_.spent) -
                         (actions.refunded - sceneActionsBase_.refunded) - sceneIncome_.towers - sceneIncome_.enemies;
    if (sceneIncome_.lamps < 0) sceneIncome_.lamps = 0;  // a purchase seen before its confirmation

    if (!playing_ || !battle || !battle->isLevelActive || !NothingToGoOn()) {
        stuckSince_ = -1;
        return;
    }
    if (stuckSince_ < 0) stuckSince_ = Time::time();
    if (Time::time() - stuckSince_ >= kDeadEndSeconds) deadEnd_ = true;
}

// No battery anywhere, no soldier running, no lamp earning, and not the price of a battery.
bool PlayRecord::NothingToGoOn() const {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    if (battle && !battle->activeUnits.empty()) return false;
    const Scene& scene = SceneManager::GetActiveScene();
    bool goOn = false;
    scene.ForEachOfType<Kiv_Part>(
        [&](const Kiv_Part* part) {
            if (part->gameObject()->destroyRequested()) return true;
            goOn = part->type == Kiv_PartType::Soldier ||
                   (part->type == Kiv_PartType::Lamp && part->attachedCircuitSlot);
            return !goOn;
        },
        true);
    scene.ForEachOfType<Kiv_BuyButton>(
        [&](const Kiv_BuyButton* button) {
            goOn = goOn || (button->type == Kiv_PartType::Soldier && Money() >= button->cost);
            return !goOn;
        },
        true);
    return !goOn;
}

PlayRecord::Income PlayRecord::Total() const {
    return {earlier_.towers + sceneIncome_.towers, earlier_.enemies + sceneIncome_.enemies,
            earlier_.lamps + sceneIncome_.lamps};
}

void PlayRecord::Tick(const Actions& actions) {
    if (!started_) return;
    Watch(actions);
    const float now = Time::time();
    if (now < nextTimeline_) return;
    nextTimeline_ = now + kTimelineSeconds;
    const Income total = Total();
    const IncomeRateCalculator* rate = IncomeRateCalculator::Instance.get();
    Json line = {{"t", Rounded(now)},
                 {"scene", scene_},
                 {"progressedLevels", Progressed()},
                 {"money", Money()},
                 {"incomeRate", Rounded(rate ? rate->estimate() : 0)},
                 {"secondCurrency", Second()},
                 {"upgrades", UpgradeLevels()},
                 {"income", {{"towers", total.towers}, {"enemies", total.enemies}, {"lamps", total.lamps}}}};
    Write(Json{{"timeline", line}}.dump());
}

void PlayRecord::OnAttemptEnded(bool won, bool idle, const Actions& actions) {
    if (!started_) return;
    Watch(actions);
    const Income total = Total();
    Json line = {{"t", Rounded(Time::time())},
                 {"scene", scene_},
                 {"progressedLevels", Progressed()},
                 {"result", won ? "won" : "failed"},
                 {"idle", idle},
                 {"gameSeconds", Rounded(playing_ ? Time::time() - playedAt_ : 0)},
                 {"moneyBefore", moneyBefore_},
                 {"moneyAfter", Money()},
                 {"secondBefore", secondBefore_},
                 {"secondAfter", Second()},
                 {"upgradesBought", actions.upgrades - before_.upgrades},
                 {"upgrades", UpgradeLevels()},
                 {"partsBought", actions.bought - before_.bought},
                 {"partsMerged", actions.merged - before_.merged},
                 {"partsDocked", actions.docked - before_.docked},
                 {"partsLost", actions.lost - before_.lost},
                 {"deadEnd", deadEnd_},
                 {"income", {{"towers", total.towers}, {"enemies", total.enemies}, {"lamps", total.lamps}}}};
    Write(Json{{"attempt", line}}.dump());
    playing_ = false;
}
