#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// A camera hook that scenes may carry; the circuit's framing moves are the circuit manager's,
// so this one keeps its start placement and does nothing more.
class Kiv_Camera : public MonoBehaviour {
private:
    Vector3 initPosition;  // the object's world position on creation

public:
    Kiv_Camera() = default;
    Kiv_Camera(const Kiv_Camera&) = default;

    void Awake() override;

    void UpdateCamera() {}

    Vector3 startPosition() const { return initPosition; }
};
