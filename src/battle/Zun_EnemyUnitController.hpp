#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class ParticleSystem;

// An enemy soldier sent by a tower: walks straight on, costs the base health when it reaches a
// strip, and pays its income when it falls while the level is being played.
class Zun_EnemyUnitController : public MonoBehaviour {
public:
    int hp = 1;
    float speed = 10;
    bool hasBeenTargeted = false;  // kept for the scenes; nothing reads it
private:
    int income = 10;  // per point of health, until the walk starts
public:
    // FX
    Ref<ParticleSystem> popFX;

    Zun_EnemyUnitController() = default;
    Zun_EnemyUnitController(const Zun_EnemyUnitController&) = default;

    void Inspect(Inspector& in) override;

    void InitializeMovement(Vector3 dir);
    void TakeDamage(int dmg);

    int GetIncome() const { return income; }
};
