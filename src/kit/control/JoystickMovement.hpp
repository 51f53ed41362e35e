#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Joystick;
class Rigidbody2D;

// Turns its object about z to face the way the scene's on-screen joystick points, while the
// pointer is held.
class JoystickMovement : public MonoBehaviour {
public:
    float turnRate = 0.8f;  // smoothing time of the turn, seconds

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;

private:
    bool isPressed = false;
    float vel = 0;  // angular smoothing velocity
    Ref<Joystick> joyStick;
    Ref<Rigidbody2D> rb;
};
