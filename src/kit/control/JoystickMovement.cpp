/*
 * Update turns the pointer's press and release into isPressed, and FixedUpdate reads that flag to
 * turn the object on the physics step, carrying the smoothing speed from step to step in vel.
 */
#include "kit/control/JoystickMovement.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Joystick.hpp"

void JoystickMovement::Start() {
    joyStick = SceneManager::GetActiveScene().FindObjectOfType<Joystick>();
    rb = GetComponent<Rigidbody2D>();
}

void JoystickMovement::Update() {
    if (Input::GetMouseButtonDown(0)) {
        isPressed = true;
    } else if (Input::GetMouseButtonUp(0)) {
        isPressed = false;
        // FixedUpdate sets just the rotation, so a body still moving when the pointer lifts is
        // halted here.
        if (rb) rb->SetVelocity(Vector2::zero());
    }
}

void JoystickMovement::FixedUpdate() {
    if (!isPressed || !joyStick) return;
    // 0 degrees with the stick up, −90 with it right: the object's up follows the stick.
    const float target = -Mathf::Atan2(joyStick->Horizontal(), joyStick->Vertical()) * Mathf::Rad2Deg;
    const Vector3 euler = transform()->eulerAngles();
    // The angle goes the short way round: from 350 towards −90, the same heading as 270, it turns
    // back 80 degrees.
    const float z = Mathf::SmoothDampAngle(euler.z, target, vel, turnRate, Mathf::Infinity, Time::fixedDeltaTime());
    transform()->SetEulerAngles({euler.x, euler.y, z});
}

void JoystickMovement::Inspect(Inspector& in) { in.Field("turnRate", turnRate); }
