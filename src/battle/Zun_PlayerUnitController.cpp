/*
 * Runs a soldier from launch to fall. EnableMovement switches the agent on and picks a first
 * target; Update then steers towards it, and FindTarget chooses again once it is gone or passed.
 * Touching an enemy starts a timed exchange of blows, touching the tower a single crash, and both
 * take health through TakeDamage, which removes the unit.
 */
#include "battle/Zun_PlayerUnitController.hpp"

#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EffectRelease.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Part.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {
constexpr float kSlowestSpeed = 15.0f;
constexpr float kSpeedRange = 45.0f;

Vector3 DirectionTo(const Vector3& from, const Vector3& to) { return (to - from).normalized(); }
}  // namespace

// Each point of health above the first adds a tenth of the base speed. With no UpgradeController t
// stays 0, so hp 1 gives 15 and hp 3 gives 15 + 0.1 × 15 × 2 = 18.
float Zun_PlayerUnitController::SpeedFor(int hp) {
    float t = 0.0f;
    if (UpgradeController* upgrades = UpgradeController::Instance.get())
        t = UpgradeController::LevelFraction(upgrades->GetUpgradeLevel(UpgradeType::Speed), upgrades->MaxUpgradeLevel);
    const float s = kSlowestSpeed + kSpeedRange * t;
    return s + 0.1f * s * static_cast<float>(hp - 1);
}

GameObject* Zun_PlayerUnitController::GetTarget() const { return target.get(); }

NavMeshAgent* Zun_PlayerUnitController::GetAgent() const { return agent.get(); }

void Zun_PlayerUnitController::Awake() {
    agent = GetComponent<NavMeshAgent>();
    // The agent stays off until EnableMovement, and Update does nothing while it is off, so a
    // soldier waiting in a socket does not run.
    if (agent) agent->SetEnabled(false);
    if (Kiv_Part* part = GetComponent<Kiv_Part>()) sourceLevel_ = part->partLevel;
}

void Zun_PlayerUnitController::Start() {
    const Kiv_Part* part = GetComponent<Kiv_Part>();
    const int partLevel = part ? part->partLevel : sourceLevel_;
    hp = initHP = level = partLevel;
}

void Zun_PlayerUnitController::EnableMovement() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->constraints &= ~kFreedFreezes;
    if (GrabObjectToMove* grab = GetComponent<GrabObjectToMove>()) grab->SetEnabled(false);
    if (!agent) return;
    agent->SetEnabled(true);
    // Runs before the unit's first tick, so hp is still the starting 1 here.
    agent->speed = SpeedFor(hp);
    if (Kiv_Part* part = GetComponent<Kiv_Part>(); part && part->anim) part->anim->CrossFade("Run", 1.0f, -1, 0.0f);
    FindTarget();
}

void Zun_PlayerUnitController::Update() {
    if (!agent || !agent->enabled()) return;
    if (!target) {
        FindTarget();
        return;
    }
    GameObject* tower = GameObject::FindWithTag("Target");
    if (!tower) return;
    const Vector3 here = transform()->position();
    const Vector3 goal = target->transform()->position();
    // A positive dot product means the target lies less than 90 degrees off the way to the tower.
    // An enemy that has slipped behind gives a negative one and is dropped. The destination is set
    // again at each tick because enemies move.
    if (Vector3::Dot(DirectionTo(here, tower->transform()->position()), DirectionTo(here, goal)) > 0.0f)
        agent->SetDestination(goal);
    else FindTarget();
}

void Zun_PlayerUnitController::FindTarget() {
    GameObject* tower = GameObject::FindWithTag("Target");
    if (!tower) return;
    const Vector3 here = transform()->position();
    const Vector3 ahead = DirectionTo(here, tower->transform()->position());
    float bestDistance = kSearchRange;
    GameObject* best = nullptr;
    for (GameObject* enemy : scene()->FindGameObjectsWithTag("Enemy")) {
        const Vector3 there = enemy->transform()->position();
        // The same test as in Update: without it an enemy behind could be chosen here and rejected
        // on the next tick.
        if (Vector3::Dot(ahead, DirectionTo(here, there)) <= 0.0f) continue;
        const float distance = Vector3::Distance(here, there);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = enemy;
        }
    }
    // With no enemy ahead inside the search range the tower itself is the target, and it passes
    // the test in Update.
    target = best ? best : tower;
}

void Zun_PlayerUnitController::OnTriggerEnter(Collider* other) {
    // A unit that has already fallen this frame starts nothing more.
    if (hp <= 0) return;
    GameObject* object = other->gameObject();
    if (Zun_EnemyUnitController* enemy = object->GetComponent<Zun_EnemyUnitController>())
        StartCoroutine(_Attack(enemy));
    // Health is read again here, in case the exchange just started has already felled the unit: it
    // must not strike the tower as well.
    if (hp > 0 && object->CompareTag("Target"))
        if (Zun_EnemyTower* tower = object->GetComponent<Zun_EnemyTower>()) Attack(tower);
}

void Zun_PlayerUnitController::Attack(Zun_EnemyTower* tower) {
    tower->TakeDamage(level);
    // Taking its whole health as damage brings the unit to exactly 0, so the crash always ends it.
    TakeDamage(hp);
}

Routine Zun_PlayerUnitController::_Attack(Ref<Zun_EnemyUnitController> enemy) {
    // Both sides strike in each exchange, even when the first blow kills. A unit with hp 2 and
    // level 2 against an enemy with hp 3 drops to -1, yet the enemy still loses 2 and keeps 1. The
    // enemy is checked again after each wait, as something else may have destroyed it meanwhile.
    for (int i = 0; i < hp && enemy && enemy->hp > 0; ++i) {
        TakeDamage(enemy->hp);
        if (enemy) enemy->TakeDamage(level);
        co_await WaitForSeconds(kExchangeSeconds);
    }
}

void Zun_PlayerUnitController::TakeDamage(int dmg) {
    if (hp <= 0) return;  // already falling: dies once, and is counted once
    hp -= dmg;
    if (hp > 0) return;
    if (Zun_BattleController::Instance) Zun_BattleController::Instance->OnRemoveUnit(this);
    Zun_EffectRelease::PlayDetached(popFX.get());
    Object::Destroy(gameObject());
}

void Zun_PlayerUnitController::Inspect(Inspector& in) { in.Field("popFX", popFX); }
