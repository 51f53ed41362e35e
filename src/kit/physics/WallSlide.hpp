#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Rigidbody;

// Drives its body forward and sidesteps whatever lies just ahead: away from the side the
// obstacle is on.
class WallSlide : public MonoBehaviour {
public:
    float moveSpeed = 5;         // world units per second
    float checkDistance = 1.1f;  // length of the look-ahead
    float sphereRadius = 0.5f;   // radius of the look-ahead

    void Start() override;
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;

private:
    Ref<Rigidbody> rb;
};
