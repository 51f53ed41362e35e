#pragma once
#include <cstdint>
#include <vector>

#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleArea.hpp"
#include "platform/core/CallbackList.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class TextLabel;
class Zun_EnemyTower;
class Zun_EnemyUnitController;
class Zun_PlayerUnitController;
class Zun_StripController;

// Runs one battle level: the areas and their towers, the base health and its bar, the living
// units of both sides, the travel of the battleground between areas, the speed boost on a floor
// tap, and the end-of-level reward in the second currency.
class Zun_BattleController : public MonoBehaviour {
public:
    static constexpr int kFullRewardDefeats = 900;

    static inline Ref<Zun_BattleController> Instance;

    // Level Settings
    bool isLevelActive = false;
    std::vector<Zun_BattleArea> areas;

private:
    int currentAreaIndex = 0;
    int activeStripes = 0;

public:
    std::vector<Ref<GameObject>> toHide;

    // Battle Settings
    int activeSlotsOnStrips = 0;

private:
    std::vector<Ref<Zun_StripController>> strips;

public:
    int maxRewardPerDefeat = 50;
    int enemiesSpawned = 0;

private:
    int enemiesDefeated = 0;
    bool battleStarted = false;

    // HP Settings
    int baseHp = 25;
    int currentMaxHp = 0;
    int hp = 100;

public:
    Ref<TextLabel> hpText;
    Ref<GameObject> hpBarFill;

    // Movement Settings
    std::vector<Ref<GameObject>> waypoints;
    Ref<GameObject> battleground;

private:
    int currentWaypoint = 0;
    Coroutine speedBoost;

public:
    // Units Settings
    std::vector<Ref<Zun_PlayerUnitController>> activeUnits;
    std::vector<Ref<Zun_EnemyUnitController>> activeEnemyUnits;

    Zun_BattleController() = default;
    Zun_BattleController(const Zun_BattleController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void StartBattle();
    void InitiateCurrentArea();
    void ScanStripes();
    void UpdateActiveSlotsOnStrips();
    void TakeDamage(int mult);
    void OnTowerDestroyed(Zun_EnemyTower* tower);
    void OnAreaCleared();
    void OnAddUnit(Zun_PlayerUnitController* unit);
    void OnRemoveUnit(Zun_PlayerUnitController* unit);
    void OnAddEnemyUnit(Zun_EnemyUnitController* unit);
    void OnRemoveEnemyUnit(Zun_EnemyUnitController* unit);

    // Read access for tools and tests.
    int GetHp() const { return hp; }
    int GetCurrentMaxHp() const { return currentMaxHp; }
    int GetBaseHp() const { return baseHp; }
    int GetCurrentAreaIndex() const { return currentAreaIndex; }
    int GetCurrentWaypoint() const { return currentWaypoint; }
    int GetActiveStripes() const { return activeStripes; }
    int GetEnemiesDefeated() const { return enemiesDefeated; }
    bool IsBattleStarted() const { return battleStarted; }
    bool IsLevelOver() const { return levelOver_; }  // won or lost; nothing of the battle counts after
    bool IsBoosting() const;
    const std::vector<Ref<Zun_StripController>>& GetStrips() const { return strips; }

    // Base damage of an enemy of health `mult` reaching a strip: 5 to 20.
    static int DamageFor(int mult);
    // Second-currency reward for `defeated` enemies when the full reward is `maxReward`.
    static int RewardFor(int defeated, int maxReward);

private:
    void UpdateHealth();
    void UpdateHealth(UpgradeType upgrade, int level);
    void ShowHealth();
    void ToggleBattle(bool state);
    void InitializeLevel();
    void InitializeBattleground();
    void LevelFail();
    void EndLevel(bool won);
    void ClaimRewards();
    void BoostOnClick();
    void OnFinishMoving();
    void ResetLevelMoney();
    Routine _Move();
    Routine _Boost();

    CallbackList<UpgradeType, int>::Token upgradeToken_ = 0;
    bool moneyReset_ = false;
    bool levelOver_ = false;
    bool boosting_ = false;
};
