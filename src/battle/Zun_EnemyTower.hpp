#pragma once
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class GameObject;
class Material;
class ParticleSystem;
class TextLabel;

// An enemy tower: once activated it sends waves of enemy units down the lanes, faster with
// every enemy, every wave and every part level on the strips. Soldiers that reach it take its
// health; when it falls it pays money, more the fewer enemies the level has spawned so far.
class Zun_EnemyTower : public MonoBehaviour {
public:
    static constexpr float kFirstWaveDelay = 2.0f;
    static constexpr float kMinSpawnDelay = 0.2f;
    static constexpr float kMaxSpawnDelay = 999.0f;

    // Tower Settings
private:
    bool isActive = false;
    int maxHp = 0;

public:
    int hp = 10;               // the base; scaled by the level before the first tick
    float initSpawnDelay = 2;  // seconds between spawns at the start of each run
    Ref<GameObject> hpBarFill;
    Ref<TextLabel> hpText;

    // Wave Settings
private:
    int totalWaves = 0;

public:
    int currentWave = 1;              // counted from 1; kept across runs of the routine
    std::vector<int> enemiesPerWave;  // base counts, multiplied by the level
private:
    Coroutine spawnCoroutine;

public:
    float minorDecrementRate = 0.025f;  // seconds off the spawn delay per enemy, per part level
    float majorDecrementRate = 0.5f;    // seconds off the spawn delay per wave
    int enemySpawnHP = 1;
    // Enemies appear this far in front of the tower, plus up to spawnDepth more: the band
    // between the tower and the lanes, which a scene with its towers nearer must shrink.
    float spawnNearest = 5;
    float spawnDepth = 10;

    // Mesh Settings
    std::shared_ptr<Material> enemyColor;  // shared by the enemies; recoloured by level
    std::vector<Color> colors;

    // Enemy Unit Settings
    Ref<GameObject> enemyUnitObject;

    // FX Settings
    Ref<ParticleSystem> explodeFX;

    Zun_EnemyTower() = default;
    Zun_EnemyTower(const Zun_EnemyTower&) = default;

    void Start() override;
    void Inspect(Inspector& in) override;

    void ActivateTower();
    void DeactivateTower();
    void TakeDamage(int dmgLvl);

    bool IsActive() const { return isActive; }
    int GetMaxHp() const { return maxHp; }
    int GetTotalWaves() const { return totalWaves; }

    // The level's difficulty, from the count of levels reached.
    static int HealthMultiplier(int level);  // 1 up to level 2, then level − 1, at most 10
    static float SpeedIncrement(int level);  // 0 at level 1, +2 a level, at most 10
    static int ColorIndex(int level, int colorCount);
    static int RewardFor(int enemiesSpawned);  // 5000 down to 1000

private:
    Routine SpawnWave();
    void SpawnEnemy(float speedIncrement);

    bool destroyed_ = false;
};
