/*
 * Sends an enemy walking and settles its fall. The income fixed when the walk starts is what
 * TakeDamage later pays out, so the health has to be set before InitializeMovement runs.
 */
#include "battle/Zun_EnemyUnitController.hpp"

#include "battle/AutoMove.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EffectRelease.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/services/Debug.hpp"

void Zun_EnemyUnitController::InitializeMovement(Vector3 dir) {
    if (AutoMove* move = GetComponent<AutoMove>()) move->direction = dir * speed;
    else Debug::LogError("Zun_EnemyUnitController: the enemy has no AutoMove and stands still");
    // Fixes the reward from the health at this moment: hp 3 gives 10 × 3 = 30. A second call would
    // multiply it again.
    income = income * hp;
}

void Zun_EnemyUnitController::TakeDamage(int dmg) {
    if (hp <= 0) return;  // already falling: pays and counts once
    hp -= dmg;
    if (hp > 0) return;
    Zun_BattleController* battle = Zun_BattleController::Instance.get();
    if (battle) battle->OnRemoveEnemyUnit(this);
    Zun_EffectRelease::PlayDetached(popFX.get());
    // An enemy that falls while the level is not active is still reported to the battle, but pays
    // nothing.
    if (battle && battle->isLevelActive && UIController::Instance)
        UIController::Instance->IncrementMoney(income, 0.0f, MoneyChange::Cause::EnemyReward);
    Object::Destroy(gameObject());
}

void Zun_EnemyUnitController::Inspect(Inspector& in) {
    in.Field("hp", hp);
    in.Field("speed", speed);
    in.Field("hasBeenTargeted", hasBeenTargeted);
    in.Field("popFX", popFX);
}
