#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Rigidbody;

// Keeps an object going at a constant velocity: through its physics body when it has one,
// otherwise by moving its transform along its own axes.
class AutoMove : public MonoBehaviour {
public:
    Vector3 direction{0, 0, 1};  // units per second
private:
    Ref<Rigidbody> rb;

public:
    AutoMove() = default;
    AutoMove(const AutoMove&) = default;

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;
};
