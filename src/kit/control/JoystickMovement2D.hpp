#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Transform;

// A floating joystick drawn by itself: the press sets its centre, dragging away from it moves
// the player, at full speed once the drag is one world unit long.
class JoystickMovement2D : public MonoBehaviour {
public:
    Ref<Transform> player;
    float speed = 5;  // world units per second at full deflection

private:
    bool touchStart = false;
    Vector2 pointA;  // world point of the press
    Vector2 pointB;  // world point of the pointer now

public:
    bool enableVisual = false;
    Ref<Transform> circle;       // the knob
    Ref<Transform> outerCircle;  // the ring

    void Update() override;
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;

private:
    Vector2 PointerPoint() const;
    static void ShowSprite(Transform* sprite, bool shown);
};
