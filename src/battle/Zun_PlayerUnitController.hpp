#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Zun_EnemyTower;
class Zun_EnemyUnitController;

// A player soldier: the battery's template carries it, idle, beside the part; a strip's copy of
// the battery becomes a running unit that chases the nearest enemy ahead or a tower, fights
// enemies it touches in half-second exchanges and crashes into the tower it reaches.
class Zun_PlayerUnitController : public MonoBehaviour {
public:
    static constexpr float kExchangeSeconds = 0.5f;
    static constexpr float kSearchRange = 1000.0f;
    static constexpr int kFreedFreezes = 2 | 8 | 32;  // position x and z, rotation about y

private:
    Ref<NavMeshAgent> agent;
    Ref<GameObject> target;
    int hp = 1;
    int initHP = 0;
    int level = 1;

public:
    // FX
    Ref<ParticleSystem> popFX;

    Zun_PlayerUnitController() = default;
    Zun_PlayerUnitController(const Zun_PlayerUnitController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void Inspect(Inspector& in) override;

    void EnableMovement();
    void TakeDamage(int dmg);

    int GetHp() const { return hp; }
    int GetInitHP() const { return initHP; }
    int GetLevel() const { return level; }
    GameObject* GetTarget() const;
    NavMeshAgent* GetAgent() const;
    // Running speed at the current Speed level for a unit of health `hp`.
    static float SpeedFor(int hp);

private:
    void FindTarget();
    void Attack(Zun_EnemyTower* tower);
    Routine _Attack(Ref<Zun_EnemyUnitController> enemy);

    int sourceLevel_ = 1;  // the part's level, kept from creation: the part leaves a fired copy
};
