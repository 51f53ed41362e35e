/*
 * Drives a battle level from its start to a single win or loss. Start gathers the strips and hides
 * the battle until the start screen closes, and StartBattle wakes the towers of the first area.
 * Towers report their fall to OnTowerDestroyed; an emptied area leads either to _Move, which
 * carries the battleground to the next waypoint and wakes the next area, or to EndLevel. Base
 * damage reaches EndLevel through TakeDamage. Units register and leave through the OnAdd and
 * OnRemove methods, whose counts feed the tower pay and the final reward.
 */
#include "battle/Zun_BattleController.hpp"

#include <algorithm>
#include <string>

#include "battle/HealthBarFill.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "battle/Zun_StripController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
constexpr float kBoostScale = 3.0f;
constexpr float kBoostSeconds = 0.5f;
constexpr float kMovePause = 1.0f;
constexpr float kTravelSeconds = 3.0f;
constexpr float kTurnSeconds = 1.0f;
// Upper bound of the clamp in TakeDamage; the lower bound of 0 is the one that ordinary damage
// meets.
constexpr int kHpLimit = 1'000'000;

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

// The result tells whether the item was listed, which lets OnRemoveEnemyUnit count a defeat once
// even if it is called twice.
template <class T>
bool Remove(std::vector<Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

int ProgressedLevels() { return GameController::Instance ? GameController::Instance->progressedLevels : 1; }
}  // namespace

// Rises linearly over multipliers 1 to 5 and is cut to a whole number: 1 gives 5, 3 gives 12.5 and
// so 12, 5 and above give 20. Values below 1 are clamped to 5.
int Zun_BattleController::DamageFor(int mult) {
    float t = Mathf::Clamp01(static_cast<float>(mult - 1) * 0.25f);
    return static_cast<int>(5.0f + 15.0f * t);
}

// Any defeat at all earns at least 1 when the maximum is 1 or more. With a maximum of 150, 450
// defeats give t = 0.5 and 1 + 149 * 0.5 = 75.5, cut to 75; from 900 on the full 150 is paid.
int Zun_BattleController::RewardFor(int defeated, int maxReward) {
    if (defeated == 0) return 0;
    float t = Mathf::Clamp01(static_cast<float>(defeated) / static_cast<float>(kFullRewardDefeats));
    return static_cast<int>(1.0f + static_cast<float>(maxReward - 1) * t);
}

void Zun_BattleController::Awake() {
    Instance = this;
    Zun_StripController::InstallSocketHooks();
    // The level's money is reset right after the progress load, before any other component's
    // first tick, so a circuit restore in the same frame always comes later and wins.
    if (GameController::Instance) {
        Ref<Zun_BattleController> self = this;
        GameController::Instance->OnLevelLoad.AddListener([self] {
            if (self) self->ResetLevelMoney();
        });
    }
}

// The time scale is set back to normal before anything is timed. InitializeLevel ends by hiding
// the battle, so a level marked active in the scene has to be shown again after it.
void Zun_BattleController::Start() {
    Instance = this;
    Time::SetTimeScale(1.0f);
    if (UIController::Instance) {
        Ref<Zun_BattleController> self = this;
        UIController::Instance->onStartScreenDisabled.AddListener([self] {
            if (self) self->InitializeBattleground();
        });
    }
    InitializeLevel();
    if (isLevelActive) ToggleBattle(true);
}

// The callback list is static and the lambda holds a bare this, so the subscription must end in
// OnDisable; otherwise a later sale would call into a dead controller.
void Zun_BattleController::OnEnable() {
    upgradeToken_ = UpgradeController::OnUpgradeComplete.Subscribe(
        [this](UpgradeType upgrade, int level) { UpdateHealth(upgrade, level); });
}

void Zun_BattleController::OnDisable() {
    UpgradeController::OnUpgradeComplete.Unsubscribe(upgradeToken_);
    upgradeToken_ = 0;
}

void Zun_BattleController::OnDestroy() {
    // A boost cut short by the end of the scene must not leave the next scene at triple speed.
    if (boosting_) Time::SetTimeScale(1.0f);
    if (Instance == this) Instance = nullptr;
}

// Reached from the progress load and from InitializeLevel, whichever comes first. The flag makes
// the reset happen once, so money gained afterwards is not wiped by the second path.
void Zun_BattleController::ResetLevelMoney() {
    if (moneyReset_ || !GameController::Instance) return;
    moneyReset_ = true;
    GameController::Instance->ResetCurrency();
}

// Expects to run once per level: it appends the slot objects to toHide and multiplies the reward,
// and a second run would do both again.
void Zun_BattleController::InitializeLevel() {
    strips.clear();
    for (Zun_StripController* strip : scene()->FindObjectsOfType<Zun_StripController>()) strips.push_back(strip);
    activeStripes = static_cast<int>(
        std::count_if(strips.begin(), strips.end(), [](const Ref<Zun_StripController>& s) { return s->isActive; }));
    for (const auto& strip : strips)
        for (const auto& slot : strip->slots)
            if (slot) toHide.push_back(slot->gameObject());
    // Only once the progress is loaded: resetting before it would store default progress.
    if (GameController::Instance && GameController::Instance->lifecycle().started) ResetLevelMoney();
    UpdateHealth();
    // The configured value is a third of the real maximum: the default 50 becomes 150, the figure
    // that ClaimRewards passes to RewardFor.
    maxRewardPerDefeat *= 3;
    ToggleBattle(false);
}

// Runs when the start screen closes. Health is worked out afresh because the level may have been
// loaded or upgraded since Start, and from here on an empty base can lose the level.
void Zun_BattleController::InitializeBattleground() {
    ToggleBattle(true);
    UpdateHealth();
    isLevelActive = true;
}

// Hiding is more than visual: it destroys the units of both sides and stops the current area's
// towers. Showing restores the objects, strips and buy button but wakes no tower; that is left to
// InitiateCurrentArea.
void Zun_BattleController::ToggleBattle(bool state) {
    for (const auto& object : toHide)
        if (object) object->SetActive(state);
    for (const auto& strip : strips)
        if (strip) strip->ToggleStrip(state);
    if (!state) {
        for (const auto& unit : activeUnits)
            if (unit) Object::Destroy(unit->gameObject());
        activeUnits.clear();
        for (const auto& enemy : activeEnemyUnits)
            if (enemy) Object::Destroy(enemy->gameObject());
        // With the list empty, a later OnRemoveEnemyUnit for one of these enemies finds nothing,
        // so clearing the field does not raise enemiesDefeated.
        activeEnemyUnits.clear();
        // The index equals the number of areas once the last one has fallen, so it must be checked
        // before use.
        if (currentAreaIndex < static_cast<int>(areas.size()))
            for (const auto& tower : areas[currentAreaIndex].towers)
                if (tower) tower->DeactivateTower();
    }
    if (UIController::Instance && UIController::Instance->buyButton)
        UIController::Instance->buyButton->SetActive(state);
}

// Wakes the first area once; later areas are woken by OnFinishMoving and do not pass through here.
void Zun_BattleController::StartBattle() {
    if (battleStarted) return;
    battleStarted = true;
    InitiateCurrentArea();
}

void Zun_BattleController::InitiateCurrentArea() {
    if (currentAreaIndex >= static_cast<int>(areas.size())) return;
    // A copy: a tower may fall, and leave the list, while the others are being woken.
    auto towers = areas[currentAreaIndex].towers;
    for (const auto& tower : towers)
        if (tower) tower->ActivateTower();
}

// Recounts from the scene rather than trusting the cached list. With no active strip left it shows
// the end panel with the arguments of a loss, but it does not go through EndLevel, so no reward is
// claimed here.
void Zun_BattleController::ScanStripes() {
    activeStripes = 0;
    scene()->ForEachOfType<Zun_StripController>([&](Zun_StripController* strip) {
        if (strip->isActive) ++activeStripes;
    });
    if (activeStripes == 0 && UIController::Instance) UIController::Instance->ActivateLevelComplete(true, 0);
}

// Rebuilds the strip list that ToggleBattle works on. The sum shortens the delay between enemies
// in Zun_EnemyTower::SpawnWave, so more active slots bring enemies faster.
void Zun_BattleController::UpdateActiveSlotsOnStrips() {
    strips.clear();
    int sum = 0;
    scene()->ForEachOfType<Zun_StripController>([&](Zun_StripController* strip) {
        strips.push_back(strip);
        sum += strip->activeSlotCount;
    });
    activeSlotsOnStrips = sum;
}

// Sets health and maximum together, which also heals the base fully: 25 at level 1, 100 at level
// 4. Before the upgrades are loaded the level is 0 and both become 0, which the bar shows as full.
void Zun_BattleController::UpdateHealth() {
    int level = UpgradeController::Instance ? UpgradeController::Instance->GetUpgradeLevel(UpgradeType::Health) : 1;
    hp = baseHp * level;
    currentMaxHp = hp;
    ShowHealth();
}

// The type and level are ignored: a sale of any upgrade recomputes the health from the stored
// Health level and refills it.
void Zun_BattleController::UpdateHealth(UpgradeType, int) { UpdateHealth(); }

void Zun_BattleController::ShowHealth() {
    if (hpText) hpText->text = std::to_string(hp);
    HealthBarFill::Show(hpBarFill.get(), hp, currentMaxHp);
}

// The clamp stops at 0, so 10 health hit for 12 shows 0 and not -2. EndLevel clears isLevelActive,
// which keeps further hits from reporting another loss.
void Zun_BattleController::TakeDamage(int mult) {
    hp = std::clamp(hp - DamageFor(mult), 0, kHpLimit);
    ShowHealth();
    if (hp <= 0 && isLevelActive) LevelFail();
}

void Zun_BattleController::LevelFail() { EndLevel(false); }

void Zun_BattleController::EndLevel(bool won) {
    // A soldier already on its way can bring the last tower down after the base fell, and the
    // loss can follow a win the same way: the first end is the level's only one.
    if (levelOver_) return;
    // Raised before the field is cleared, so a tower reporting its fall from here on is turned
    // away by OnTowerDestroyed.
    levelOver_ = true;
    isLevelActive = false;
    ToggleBattle(false);
    if (won) {
        if (UIController::Instance) UIController::Instance->ActivateLevelComplete(false, 0);
        PublisherKit::ReportLevelCompleted(ProgressedLevels());
    } else {
        PublisherKit::ReportLevelFailed(ProgressedLevels());
        if (UIController::Instance) UIController::Instance->ActivateLevelComplete(true, 0);
    }
    // The reward has to be added before the commit or save below, so that it is part of the
    // balance at that moment.
    ClaimRewards();
    GameController* gc = GameController::Instance.get();
    if (!gc) return;
    // A won level is completed the moment it is won: a player who closes the game on its panel
    // starts again in the next level. A loss's reward is stored for the RETRY, which saves nothing.
    if (won) gc->CommitLevelWon();
    else gc->SaveGameData();
}

// The text goes to both the defeat and the victory label, so this method need not know how the
// level ended. The reward is added even when there is no UI to show it.
void Zun_BattleController::ClaimRewards() {
    int reward = RewardFor(enemiesDefeated, maxRewardPerDefeat);
    Debug::Log("Max reward - " + std::to_string(maxRewardPerDefeat));
    Debug::Log("Hammers lerp - " + std::to_string(reward));
    Debug::Log("Enemies defeated - " + std::to_string(enemiesDefeated));
    if (UIController* ui = UIController::Instance.get()) {
        const std::string shown = "x " + std::to_string(reward);
        if (ui->secondaryCurrencyOnDefeatTxt) ui->secondaryCurrencyOnDefeatTxt->text = shown;
        if (ui->secondaryCurrencyOnVictoryTxt) ui->secondaryCurrencyOnVictoryTxt->text = shown;
    }
    if (GameController::Instance)
        GameController::Instance->UpdateSecondCurrency(reward, MoneyChange::Cause::LevelReward);
}

void Zun_BattleController::OnTowerDestroyed(Zun_EnemyTower* tower) {
    if (levelOver_) return;
    if (currentAreaIndex >= static_cast<int>(areas.size())) return;
    auto& towers = areas[currentAreaIndex].towers;
    Remove(towers, tower);
    // Towers destroyed by other means leave dead handles behind; they count as fallen.
    std::erase_if(towers, [](const Ref<Zun_EnemyTower>& t) { return !t; });
    if (!towers.empty()) return;
    // The index moves on before OnAreaCleared, so the hiding done by _Move and the waking after
    // the travel both address the next area.
    currentAreaIndex += 1;
    OnAreaCleared();
}

void Zun_BattleController::OnAreaCleared() {
    // Waypoints, not areas, decide the win: with three of them, the first two cleared areas start
    // a move and the third ends the level. The cast matters for an empty list, where 0 - 1 must be
    // -1; in unsigned arithmetic it would be a huge number.
    if (currentWaypoint < static_cast<int>(waypoints.size()) - 1) {
        currentWaypoint += 1;
        StartCoroutine(_Move());
        return;
    }
    EndLevel(true);
}

// Clears the field, waits, slides the battleground to the new waypoint and then turns it. The
// handles are tested again after each wait because the objects may be destroyed between frames.
Routine Zun_BattleController::_Move() {
    ToggleBattle(false);
    co_await WaitForSeconds(kMovePause);
    // OnAreaCleared has already advanced currentWaypoint to at least 1, so the index before it is
    // valid.
    Ref<GameObject> from = waypoints[currentWaypoint - 1];
    Ref<GameObject> to = waypoints[currentWaypoint];
    if (battleground && from && to) {
        const Vector3 startPosition = from->transform()->position();
        const Vector3 endPosition = to->transform()->position();
        float t = 0.0f;
        do {
            t += Time::deltaTime() / kTravelSeconds;
            if (!battleground || !from || !to) break;
            // The end points were read before the loop, so a waypoint that moves during the travel
            // does not bend the path. Clamping t makes the last step land exactly on the target
            // even after a long frame.
            battleground->transform()->SetPosition(Vector3::Lerp(startPosition, endPosition, Mathf::Clamp01(t)));
            co_await WaitForNextFrame();
        } while (t < 1.0f);

        t = 0.0f;
        if (battleground && from && to) {
            const Vector3 startAngles = from->transform()->eulerAngles();
            Vector3 target = to->transform()->eulerAngles();
            // Folds the angle into -180 to 180, so a turn from 0 to 270 runs to -90, a quarter
            // turn, instead of three quarters the other way.
            if (target.y > 180.0f) target.y -= 360.0f;
            while (t < kTurnSeconds) {
                t += Time::deltaTime() / kTurnSeconds;
                if (!battleground) break;
                battleground->transform()->SetEulerAngles(Vector3::Lerp(startAngles, target, Mathf::Clamp01(t)));
                co_await WaitForNextFrame();
            }
        }
    } else {
        Debug::LogError(
            "Zun_BattleController: a waypoint or the battleground is missing; the next area starts in place");
    }
    // Reached on the failure path too; otherwise a missing waypoint would leave the battle hidden
    // and the next towers asleep.
    OnFinishMoving();
}

void Zun_BattleController::OnFinishMoving() {
    InitiateCurrentArea();
    ToggleBattle(true);
}

void Zun_BattleController::Update() {
    // A press on a screen control (a shop button) is that control's, not a tap on the floor.
    if (!Input::GetWorldPressDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider &&
        hit.collider->gameObject()->CompareTag("Floor"))
        BoostOnClick();
}

// A new tap restarts the boost instead of stacking it. The old routine must be stopped first, or
// its end would drop the time scale to 1 in the middle of the new boost.
void Zun_BattleController::BoostOnClick() {
    if (speedBoost) StopCoroutine(speedBoost);
    speedBoost = StartCoroutine(_Boost());
}

bool Zun_BattleController::IsBoosting() const { return boosting_; }

// The flag is up exactly while this routine owns the time scale, and OnDestroy relies on it to
// decide whether the scale needs restoring.
Routine Zun_BattleController::_Boost() {
    float t = 0.0f;
    boosting_ = true;
    Time::SetTimeScale(kBoostScale);
    while (t < kBoostSeconds) {
        t += Time::deltaTime();
        co_await WaitForNextFrame();
    }
    Time::SetTimeScale(1.0f);
    boosting_ = false;
}

void Zun_BattleController::OnAddUnit(Zun_PlayerUnitController* unit) {
    if (unit && !Contains(activeUnits, unit)) activeUnits.push_back(unit);
}

void Zun_BattleController::OnRemoveUnit(Zun_PlayerUnitController* unit) { Remove(activeUnits, unit); }

// A unit already listed is ignored, so enemiesSpawned grows once per enemy. That total lowers what
// a falling tower pays.
void Zun_BattleController::OnAddEnemyUnit(Zun_EnemyUnitController* unit) {
    if (!unit || Contains(activeEnemyUnits, unit)) return;
    activeEnemyUnits.push_back(unit);
    enemiesSpawned += 1;
}

void Zun_BattleController::OnRemoveEnemyUnit(Zun_EnemyUnitController* unit) {
    if (Remove(activeEnemyUnits, unit)) enemiesDefeated += 1;
}

void Zun_BattleController::Inspect(Inspector& in) {
    in.Field("isLevelActive", isLevelActive);
    nlohmann::ordered_json areaList = nlohmann::ordered_json::array();
    // An area is a plain struct, so its towers are wrapped in a JSON object here before being
    // passed on as a field.
    for (const auto& area : areas) areaList.push_back({{"towers", Inspector::ToJson(area.towers)}});
    in.Field("areas", areaList);
    in.Field("toHide", toHide);
    in.Field("activeSlotsOnStrips", activeSlotsOnStrips);
    in.Field("maxRewardPerDefeat", maxRewardPerDefeat);
    in.Field("enemiesSpawned", enemiesSpawned);
    in.Field("hpText", hpText);
    in.Field("hpBarFill", hpBarFill);
    in.Field("waypoints", waypoints);
    in.Field("battleground", battleground);
    in.Field("activeUnits", activeUnits);
    in.Field("activeEnemyUnits", activeEnemyUnits);
}
