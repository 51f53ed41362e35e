/*
 * Measures an auto-played game by polling it and writes the figures as JSON lines. OnSceneEntered
 * clears the scene's state, OnStartScreen takes the baselines and OnPlay starts the attempt's
 * clock; Tick and OnAttemptEnded then go through Watch, which compares the live battle and money
 * with those baselines. The calls have to come in that order, because Tick and OnAttemptEnded
 * return at once until the start screen has been seen. The caller's Actions are running totals, so
 * an attempt's own share is the difference from the copy taken at its start screen.
 */
#include "content/autoplay/PlayRecord.hpp"

#include <array>
#include <cmath>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_StripController.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/IncomeRateCalculator.hpp"
#include "circuit/Kiv_CircuitWiring.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "content/data/ContentData.hpp"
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
// Keeps two decimals: 1.239 becomes 123.9, rounds to 124 and comes back as 1.24.
double Rounded(double v) { return std::round(v * 100) / 100; }

// An upgrade with nothing stored counts as level 1. The order (fire rate, health, speed) matches
// UpgradePrices, so the two arrays can be read side by side.
Json UpgradeLevels() {
    return Json::array({PlayerPrefs::GetInt(StoredKeys::kFireRateLevel, 1),
                        PlayerPrefs::GetInt(StoredKeys::kHealthLevel, 1),
                        PlayerPrefs::GetInt(StoredKeys::kSpeedLevel, 1)});
}

// The price of each upgrade's next step, as the upgrade controller reads it.
Json UpgradePrices() {
    // Until a price has been stored, the next step costs the content's starting price.
    const std::array<int, 3>& starting = ContentData::Current().upgradeStartingPrices;
    return Json::array({PlayerPrefs::GetInt(StoredKeys::kFireRatePrice, starting[0]),
                        PlayerPrefs::GetInt(StoredKeys::kHealthPrice, starting[1]),
                        PlayerPrefs::GetInt(StoredKeys::kSpeedPrice, starting[2])});
}

// Zero doubles as "not found yet": the walk goes on until a battery button with a price turns up,
// and a scene without one is recorded as 0.
int BatteryPrice() {
    int price = 0;
    SceneManager::GetActiveScene().ForEachOfType<Kiv_BuyButton>(
        [&](const Kiv_BuyButton* button) {
            if (button->type == Kiv_PartType::Soldier) price = button->cost;
            return price == 0;
        },
        true);
    return price;
}

// A battery goes into a strip's socket or a battery socket of the circuit; a lamp or a
// transformer into a lamp socket.
bool Fits(const Kiv_Part& part, const Kiv_Slot& socket) {
    const bool strip = socket.GetComponentInParent<Zun_StripController>() != nullptr;
    const auto* wiring = socket.GetComponent<Kiv_CircuitWiring>();
    const bool battery = strip || (wiring && wiring->emitter);
    // True when both sides are battery or neither is: a lamp at a strip socket gives false ==
    // true, so it does not fit.
    return (part.type == Kiv_PartType::Soldier) == battery;
}
}  // namespace

void PlayRecord::Write(const std::string& line) {
    // Without a file the record still counts but writes nothing. The file is borrowed: this class
    // never closes it.
    if (!out_) return;
    std::fprintf(out_, "%s\n", line.c_str());
    // Flushed line by line, so a run that is cut short keeps the lines written so far.
    std::fflush(out_);
}

void PlayRecord::OnSceneEntered(int scene) {
    // The old scene's income moves into the run's total before it is cleared below; the other way
    // round it would be lost.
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
    // -1 means that no stretch is being timed, since 0 is a valid game time. nextTimeline_ is left
    // alone, so the timeline keeps its pace across scenes.
    stuckSince_ = waitSince_ = -1;
    waited_ = 0;
}

void PlayRecord::OnStartScreen(const Actions& actions) {
    // Later calls in the same scene must not move the baselines, or income and purchases made
    // since would drop out of the differences.
    if (started_) return;
    started_ = true;
    for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>(true))
        towers_.push_back({tower, false});
    moneyBefore_ = sceneMoneyBase_ = Money();
    secondBefore_ = Second();
    // A won level is committed at the win, so the count is taken before the try.
    progressedBefore_ = Progressed();
    before_ = sceneActionsBase_ = actions;
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    // Starting from the battle's present count keeps defeats from before this point out of the
    // income.
    defeatedSeen_ = battle ? battle->GetEnemiesDefeated() : 0;
}

void PlayRecord::OnPlay() {
    playing_ = true;
    playedAt_ = Time::time();
    secondAtPlay_ = Second();
    pricesAtPlay_ = UpgradePrices();
    waitSince_ = -1;
    waited_ = 0;
}

void PlayRecord::EndWait() {
    if (waitSince_ < 0) return;
    const float waited = Time::time() - waitSince_;
    // A stretch counts whole or not at all: 5.5 seconds add 5.5, while 4 seconds add nothing.
    // Clearing waitSince_ afterwards makes a second call harmless.
    if (waited > kWaitSeconds) waited_ += waited;
    waitSince_ = -1;
}

// Books the income since the last look and advances the waiting and dead-end clocks. Towers and
// enemies have to be booked first, because the lamps get what is left over.
void PlayRecord::Watch(const Actions& actions) {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    if (battle) {
        for (Tower& t : towers_) {
            // A tower has fallen when its health is gone or its reference is empty. The paid flag
            // keeps it from being counted again on the next look.
            if (t.paid || (t.tower && t.tower->hp > 0)) continue;
            t.paid = true;
            sceneIncome_.towers += Zun_EnemyTower::RewardFor(battle->enemiesSpawned);
        }
        // Only the rise since the last look is paid: going from 5 to 8 defeats at a spawn health
        // of 4 adds 10 x 4 x 3 = 120.
        const int defeated = battle->GetEnemiesDefeated();
        const int spawnHp = !towers_.empty() && towers_.front().tower ? towers_.front().tower->enemySpawnHP : 1;
        // An enemy pays ten times its health at spawn (the tower's enemySpawnHP).
        if (defeated > defeatedSeen_) sceneIncome_.enemies += 10LL * spawnHp * (defeated - defeatedSeen_);
        defeatedSeen_ = defeated;
    }
    // Worked out afresh from the baselines on each look, so a figure that is off for a moment
    // corrects itself. Money up by 150, with 100 spent, 20 refunded, 50 from towers and 60 from
    // enemies, leaves 150 + 100 - 20 - 50 - 60 = 120 for the lamps.
    sceneIncome_.lamps = (Money() - sceneMoneyBase_) + (actions.spent - sceneActionsBase_.spent) -
                         (actions.refunded - sceneActionsBase_.refunded) - sceneIncome_.towers - sceneIncome_.enemies;
    if (sceneIncome_.lamps < 0) sceneIncome_.lamps = 0;  // a purchase seen before its confirmation

    if (playing_ && battle && battle->isLevelActive && NothingToDo()) {
        if (waitSince_ < 0) waitSince_ = Time::time();
    } else {
        EndWait();
    }
    // One look with something to go on restarts the count, so the stretch has to be unbroken.
    if (!playing_ || !battle || !battle->isLevelActive || !NothingToGoOn()) {
        stuckSince_ = -1;
        return;
    }
    if (stuckSince_ < 0) stuckSince_ = Time::time();
    // Once set, the flag stays until the next scene is entered, even if the player recovers.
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
            // A part about to be destroyed is passed over. For the others, plain assignment is
            // enough because the walk is meant to stop at the first true answer.
            if (part->gameObject()->destroyRequested()) return true;
            goOn = part->type == Kiv_PartType::Soldier ||
                   (part->type == Kiv_PartType::Lamp && part->attachedCircuitSlot);
            return !goOn;
        },
        true);
    scene.ForEachOfType<Kiv_BuyButton>(
        [&](const Kiv_BuyButton* button) {
            // Joined with the earlier result, so a button that is too dear cannot undo what the
            // parts have shown.
            goOn = goOn || (button->type == Kiv_PartType::Soldier && Money() >= button->cost);
            return !goOn;
        },
        true);
    return !goOn;
}

// Nothing the player could do now that would help: no part or socket within its money, no two
// parts to merge, no part that a free socket takes.
bool PlayRecord::NothingToDo() const {
    const Scene& scene = SceneManager::GetActiveScene();
    bool something = false;
    std::vector<const Kiv_Slot*> free;
    bool freeLampSocket = false;
    scene.ForEachOfType<Kiv_Slot>([&](const Kiv_Slot* socket) {
        const bool strip = socket->GetComponentInParent<Zun_StripController>() != nullptr;
        // The strips' sockets are for sale; the circuit's come with its zones.
        if (!socket->isUnlocked) something = something || (strip && Money() >= socket->cost);
        else if (!socket->slotted) free.push_back(socket);
        return !something;
    });
    // Past this point the walk was not cut short, so the list of free sockets is complete.
    if (something) return false;
    for (const Kiv_Slot* socket : free) {
        const auto* wiring = socket->GetComponent<Kiv_CircuitWiring>();
        freeLampSocket = freeLampSocket ||
                         (!socket->GetComponentInParent<Zun_StripController>() && !(wiring && wiring->emitter));
    }
    // A lamp or a transformer is worth buying only for a lamp socket that waits for one, and
    // nothing is bought onto a full board (the shop makes no part and takes no money).
    const Kiv_GridController* grid = Kiv_GridController::Instance.get();
    // A missing grid counts as a full board, which rules out buying.
    const bool roomOnBoard = grid && grid->UsedSlots() < grid->MaxSlots();
    scene.ForEachOfType<Kiv_BuyButton>(
        [&](const Kiv_BuyButton* button) {
            something = roomOnBoard && Money() >= button->cost &&
                        (button->type == Kiv_PartType::Soldier || freeLampSocket);
            return !something;
        },
        true);
    if (something) return false;
    // This callback returns nothing and sees each zone, so the result has to be accumulated.
    scene.ForEachOfType<Kiv_Zone>(
        [&](const Kiv_Zone* zone) { something = something || (!zone->unlocked() && Money() >= zone->cost); });
    if (something || !Kiv_GridController::Instance) return !something;
    std::vector<const Kiv_Part*> parts;
    for (const auto& item : Kiv_GridController::Instance->addedParts)
        if (item.part && !item.part->gameObject()->destroyRequested()) parts.push_back(item.part.get());
    // A part on the board may also merge with one already in a socket. Two socketed parts are not
    // tried with each other, since the outer loop below takes board parts only.
    std::vector<const Kiv_Part*> partners = parts;
    scene.ForEachOfType<Kiv_Slot>([&](const Kiv_Slot* socket) {
        if (socket->slotted && socket->slottedPart) partners.push_back(socket->slottedPart.get());
    });
    for (const Kiv_Part* part : parts) {
        for (const Kiv_Slot* socket : free)
            if (Fits(*part, *socket)) return false;
        for (const Kiv_Part* other : partners)
            if (other != part && part->CanMergeWith(*other)) return false;
    }
    return true;
}

// Income is reported for the whole run so far, unlike the attempt's purchases, which are
// differences.
PlayRecord::Income PlayRecord::Total() const {
    return {earlier_.towers + sceneIncome_.towers, earlier_.enemies + sceneIncome_.enemies,
            earlier_.lamps + sceneIncome_.lamps};
}

void PlayRecord::Tick(const Actions& actions) {
    if (!started_) return;
    // Watching comes before the time check, so it happens on each call and not just when a line is
    // due.
    Watch(actions);
    const float now = Time::time();
    if (now < nextTimeline_) return;
    // Counted from now and not from the missed due time, so a long frame brings one line and no
    // burst: a line written at 5.3 puts the next at 10.3.
    nextTimeline_ = now + kTimelineSeconds;
    const Income total = Total();
    const IncomeRateCalculator* rate = IncomeRateCalculator::Instance.get();
    Json line = {{"t", Rounded(now)},
                 {"scene", scene_},
                 {"progressedLevels", Progressed()},
                 {"money", Money()},
                 {"incomeRate", Rounded(rate ? rate->estimate() : 0)},
                 {"secondCurrency", Second()},
                 {"batteryPrice", BatteryPrice()},
                 {"upgrades", UpgradeLevels()},
                 {"income", {{"towers", total.towers}, {"enemies", total.enemies}, {"lamps", total.lamps}}}};
    Write(Json{{"timeline", line}}.dump());
}

void PlayRecord::OnAttemptEnded(bool won, bool idle, const Actions& actions) {
    if (!started_) return;
    // A last look books what was paid since the previous Tick. It may also open or prolong a wait,
    // so EndWait has to follow it and come before waited_ is written.
    Watch(actions);
    EndWait();
    const Income total = Total();
    Json line = {{"t", Rounded(Time::time())},
                 {"scene", scene_},
                 {"progressedLevels", progressedBefore_},
                 {"result", won ? "won" : "failed"},
                 {"idle", idle},
                 {"gameSeconds", Rounded(playing_ ? Time::time() - playedAt_ : 0)},
                 {"moneyBefore", moneyBefore_},
                 {"moneyAfter", Money()},
                 {"secondBefore", secondBefore_},
                 {"secondAfter", Second()},
                 {"upgradesBought", actions.upgrades - before_.upgrades},
                 {"upgrades", UpgradeLevels()},
                 {"upgradePrices", UpgradePrices()},
                 {"secondAtPlay", secondAtPlay_},
                 {"pricesAtPlay", pricesAtPlay_},
                 {"waitSeconds", Rounded(waited_)},
                 {"partsBought", actions.bought - before_.bought},
                 {"partsMerged", actions.merged - before_.merged},
                 {"partsDocked", actions.docked - before_.docked},
                 {"partsLost", actions.lost - before_.lost},
                 {"deadEnd", deadEnd_},
                 {"income", {{"towers", total.towers}, {"enemies", total.enemies}, {"lamps", total.lamps}}}};
    Write(Json{{"attempt", line}}.dump());
    // Stops the waiting and dead-end clocks. started_ stays set, so timeline lines go on until the
    // next scene.
    playing_ = false;
}
