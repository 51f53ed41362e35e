/*
 * Runs an enemy tower: its waves, its health and its fall. Start scales health and picks the enemy
 * colour from the player's progress; ActivateTower then runs SpawnWave as a coroutine, which calls
 * SpawnEnemy at shrinking intervals until the waves run out or DeactivateTower stops it. Each new
 * enemy is registered with Zun_BattleController, whose spawn total in turn sets the pay when
 * TakeDamage brings the tower down. The tower reports its own fall to that controller, which
 * decides whether the area is cleared.
 */
#include "battle/Zun_EnemyTower.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "battle/HealthBarFill.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EffectRelease.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"
#include "progress/GameController.hpp"

namespace {
constexpr int kHealthPerLevel = 10;

int ProgressedLevels() { return GameController::Instance ? GameController::Instance->progressedLevels : 1; }
}  // namespace

// Levels 1 and 2 give 1, level 5 gives 4, level 11 and above give 10. It scales both the tower's
// health and the number of enemies in a wave.
int Zun_EnemyTower::HealthMultiplier(int level) { return std::clamp(level - 1, 1, 10); }

// Starting bonus to enemy speed: 0 at level 1, 4 at level 3, and 10 from level 6 on.
float Zun_EnemyTower::SpeedIncrement(int level) { return static_cast<float>(std::clamp(2 * level - 2, 0, 10)); }

// Colours cycle from level 3: with 4 of them, level 3 takes index 0 and level 8 takes 5 % 4 = 1.
// Levels 1 and 2 leave a remainder of 0 or below, which the clamp turns into 0. An empty list
// returns -1, which Start tests before indexing.
int Zun_EnemyTower::ColorIndex(int level, int colorCount) {
    if (colorCount <= 0) return -1;
    return std::clamp((level - 3) % colorCount, 0, colorCount - 1);
}

// Falls as more enemies have appeared: 5000 up to 10 spawned, 3000 at 65, and 1000 from 120 on.
int Zun_EnemyTower::RewardFor(int enemiesSpawned) {
    float t = Mathf::Clamp01(static_cast<float>(enemiesSpawned - 10) / 110.0f);
    return static_cast<int>(5000.0f - 4000.0f * t);
}

void Zun_EnemyTower::Start() {
    const int level = ProgressedLevels();
    totalWaves = static_cast<int>(enemiesPerWave.size());
    hp *= HealthMultiplier(level);
    // Taken after the scaling, so the bar measures losses against the scaled health.
    maxHp = hp;
    if (hpText) hpText->text = std::to_string(hp);
    const int c = ColorIndex(level, static_cast<int>(colors.size()));
    if (c < 0)
        Debug::LogError("Zun_EnemyTower: " + gameObject()->name + " has no level colours; the enemies keep theirs");
    else if (enemyColor) enemyColor->SetColor("_BaseColor", colors[c]);
    // Waves count from 1 and SpawnWave reads the entry at currentWave - 1, so a lower value would
    // index before the start of the list.
    if (currentWave < 1) {
        Debug::LogError("Zun_EnemyTower: " + gameObject()->name + " starts below wave 1; starting at wave 1");
        currentWave = 1;
    }
}

void Zun_EnemyTower::ActivateTower() {
    // Waking a tower whose waves already run must not start a second, unstoppable wave routine.
    if (isActive) return;
    isActive = true;
    spawnCoroutine = StartCoroutine(SpawnWave());
}

// Clearing isActive lets a later ActivateTower start the waves again; the current wave number is
// kept.
void Zun_EnemyTower::DeactivateTower() {
    isActive = false;
    if (spawnCoroutine) StopCoroutine(spawnCoroutine);
}

// currentWave is a member while the delay, speed and spawn count are locals. A tower that is
// stopped and woken again therefore repeats its unfinished wave from the first enemy, with the
// opening delay and speed.
Routine Zun_EnemyTower::SpawnWave() {
    co_await WaitForSeconds(kFirstWaveDelay);
    const int level = ProgressedLevels();
    const int multiplier = HealthMultiplier(level);
    float delay = initSpawnDelay;
    int spawned = 0;
    const int total = std::accumulate(enemiesPerWave.begin(), enemiesPerWave.end(), 0);
    float s = SpeedIncrement(level);
    // The list may have been edited since the count was taken; never read past it.
    while (currentWave - 1 < totalWaves && currentWave - 1 < static_cast<int>(enemiesPerWave.size())) {
        // Progress raises the head count: an entry of 5 at level 4, where the multiplier is 3,
        // sends 15 enemies.
        const int n = enemiesPerWave[currentWave - 1] * multiplier;
        for (int i = 0; i < n; ++i) {
            SpawnEnemy(s);
            co_await WaitForSeconds(delay);
            // The bonus carries over between waves, so the eleventh enemy of a run is 1.0 faster
            // than the first.
            s += 0.1f;
            spawned += 1;
            const int slotLevels = Zun_BattleController::Instance ? Zun_BattleController::Instance->activeSlotsOnStrips
                                                                  : 0;
            // Each active slot level on the strips takes another minorDecrementRate off the delay
            // after every enemy. The bounds keep it from reaching the point where a wave would
            // appear at once.
            delay = std::clamp(delay - minorDecrementRate * static_cast<float>(slotLevels), kMinSpawnDelay,
                               kMaxSpawnDelay);
        }
        currentWave += 1;
        delay = std::clamp(delay - majorDecrementRate, kMinSpawnDelay, kMaxSpawnDelay);
        // The pause between waves grows with the enemies sent, up to half a second: 5 sent against
        // a listed total of 20 gives 0.125. A total of 0 is caught first to avoid dividing by
        // zero.
        const float pause = total == 0 ? 0.0f
                                       : 0.5f * Mathf::Clamp01(static_cast<float>(spawned) / static_cast<float>(total));
        co_await WaitForSeconds(pause);
    }
}

void Zun_EnemyTower::SpawnEnemy(float speedIncrement) {
    if (!enemyUnitObject) {
        Debug::LogError("Zun_EnemyTower: " + gameObject()->name + " has no enemy template");
        return;
    }
    const Vector3 towerPosition = transform()->position();
    GameObject* copy = Object::Instantiate(enemyUnitObject.get(), towerPosition,
                                           Quaternion::LookRotation(-transform()->forward()));
    const Vector3 r = Random::insideUnitSphere();
    const Vector3 p = copy->transform()->position();
    // Scatters the copy up to 10 units to either side on world x, puts it on height 0 and moves it
    // towards lower z by at least spawnNearest when that is positive. With spawnDepth 12 and r.z =
    // -0.5, the extra distance is 6.
    copy->transform()->SetPosition(
        Vector3(p.x - 10.0f * r.x, 0.0f, p.z - (std::fabs(spawnDepth * r.z) + spawnNearest)));
    Zun_EnemyUnitController* enemy = copy->GetComponent<Zun_EnemyUnitController>();
    if (!enemy) {
        Debug::LogError("Zun_EnemyTower: the enemy template carries no Zun_EnemyUnitController");
        return;
    }
    // The bonus is added to the template's own speed, while the template's health is replaced.
    enemy->speed += speedIncrement;
    enemy->hp = enemySpawnHP;
    enemy->InitializeMovement(copy->transform()->forward());
    // Registered last, so a copy without the controller component never enters the spawn count.
    if (Zun_BattleController::Instance) Zun_BattleController::Instance->OnAddEnemyUnit(enemy);
}

// Each damage level costs 10 health, so a hit of level 3 takes 100 down to 70. A hit that leaves
// health above 0 just refreshes the bar and the text.
void Zun_EnemyTower::TakeDamage(int dmgLvl) {
    if (destroyed_) return;  // two soldiers arriving together must not pay the tower twice
    // A hit after the level's end (a soldier in flight when the base fell) neither pays nor wins.
    if (Zun_BattleController::Instance && Zun_BattleController::Instance->IsLevelOver()) return;
    hp -= kHealthPerLevel * dmgLvl;
    HealthBarFill::Show(hpBarFill.get(), hp, maxHp);
    if (hpText) hpText->text = std::to_string(hp);
    if (hp > 0) return;
    destroyed_ = true;
    // Paid before the battle hears of it: the last tower's fall commits the won level, and its
    // pay belongs to that save.
    const int spawnedSoFar = Zun_BattleController::Instance ? Zun_BattleController::Instance->enemiesSpawned : 0;
    if (UIController::Instance)
        UIController::Instance->IncrementMoney(RewardFor(spawnedSoFar), 0.0f, MoneyChange::Cause::TowerReward);
    if (Zun_BattleController::Instance) Zun_BattleController::Instance->OnTowerDestroyed(this);
    // The effect is detached before the tower is destroyed, because an effect still parented to
    // the tower would vanish with it.
    Zun_EffectRelease::PlayDetached(explodeFX.get());
    Object::Destroy(gameObject());
}

void Zun_EnemyTower::Inspect(Inspector& in) {
    in.Field("hp", hp);
    in.Field("initSpawnDelay", initSpawnDelay);
    in.Field("hpBarFill", hpBarFill);
    in.Field("hpText", hpText);
    in.Field("currentWave", currentWave);
    in.Field("enemiesPerWave", enemiesPerWave);
    in.Field("minorDecrementRate", minorDecrementRate);
    in.Field("majorDecrementRate", majorDecrementRate);
    in.Field("enemySpawnHP", enemySpawnHP);
    in.Field("spawnNearest", spawnNearest);
    in.Field("spawnDepth", spawnDepth);
    // The material is reported by its name alone, with a guard for a tower that has none.
    in.Field("enemyColor", enemyColor ? enemyColor->name : std::string());
    in.Field("colors", colors);
    in.Field("enemyUnitObject", enemyUnitObject);
    in.Field("explodeFX", explodeFX);
}
