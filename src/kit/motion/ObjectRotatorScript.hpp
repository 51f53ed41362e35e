#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameController;
class Rigidbody;
class UIController;

// Spins its object every physics step: a body is turned by a torque of `turnRate` about `dir`,
// an object without one is turned `turnRate` degrees about `dir` through the middle of its
// first collider.
class ObjectRotatorScript : public MonoBehaviour {
public:
    ObjectRotatorScript() = default;
    ObjectRotatorScript(const ObjectRotatorScript&) = default;

    float turnRate = 1;
    Vector3 dir{0, 1, 0};

    void Awake() override;
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;

private:
    Ref<Rigidbody> rb;
    // Kept from the scenes this came with; nothing reads them.
    Ref<UIController> ui;
    Ref<GameController> gc;
};
