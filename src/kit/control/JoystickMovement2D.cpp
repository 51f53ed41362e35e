#include "kit/control/JoystickMovement2D.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/time/Time.hpp"

// The depth given is the camera's own z. For a camera at negative z on the world's z axis that
// lies behind it, so the point comes out mirrored through the camera; every use below negates
// it back, which puts the ring under the finger and moves the player the way of the drag.
Vector2 JoystickMovement2D::PointerPoint() const {
    Camera* cam = Camera::main();
    if (!cam) return pointB;
    const Vector3 pointer = Input::mousePosition();
    return Vector2(cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->transform()->position().z}));
}

void JoystickMovement2D::ShowSprite(Transform* sprite, bool shown) {
    if (!sprite) return;
    if (auto* renderer = sprite->gameObject()->GetComponent<SpriteRenderer>()) renderer->SetEnabled(shown);
}

void JoystickMovement2D::Update() {
    if (Input::GetMouseButtonDown(0)) {
        pointA = PointerPoint();
        if (enableVisual) {
            if (circle) circle->SetPosition({-pointA.x, -pointA.y, 0});
            if (outerCircle) outerCircle->SetPosition({-pointA.x, -pointA.y, 0});
            ShowSprite(circle, true);
            ShowSprite(outerCircle, true);
        }
    }
    if (Input::GetMouseButton(0)) {
        touchStart = true;
        pointB = PointerPoint();
    } else {
        touchStart = false;
    }
}

void JoystickMovement2D::FixedUpdate() {
    if (touchStart) {
        const Vector2 d = Vector2::ClampMagnitude(pointB - pointA, 1.0f);
        const float step = Time::fixedDeltaTime();
        if (player) player->Translate({-d.x * speed * step, -d.y * speed * step, 0});
        if (enableVisual && circle) circle->SetPosition({-(d.x + pointA.x), -(d.y + pointA.y), 0});
    } else if (enableVisual) {
        ShowSprite(circle, false);
        ShowSprite(outerCircle, false);
    }
}

void JoystickMovement2D::Inspect(Inspector& in) {
    in.Field("player", player);
    in.Field("speed", speed);
    in.Field("enableVisual", enableVisual);
    in.Field("circle", circle);
    in.Field("outerCircle", outerCircle);
}
