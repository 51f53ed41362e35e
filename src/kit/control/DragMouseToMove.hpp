#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Rigidbody;

// Slides its object after the pointer with smoothing, on the chosen world axes. Any press
// anywhere on the screen starts a drag: no collider is needed under the pointer.
class DragMouseToMove : public MonoBehaviour {
public:
    bool xAxis = true;
    bool yAxis = false;
    bool zAxis = true;
    float sensitivity = 1;  // factor on the pointer's pixels before they become a world point
    float xClampMin = 0;
    float yClampMin = 0;
    float zClampMin = 0;
    float xClampMax = 0;  // an axis is clamped only when its min or its max is not 0
    float yClampMax = 0;
    float zClampMax = 0;
    bool isDragged = false;

private:
    float curSensitivity = 1;  // the sensitivity mOffset was taken with

public:
    bool canMove = true;

private:
    Ref<Rigidbody> rb;
    Vector3 mOffset;
    float mZCoord = 0;  // the object's depth in the main camera's screen space at the press

public:
    Vector3 velo;  // smoothing velocity, shared by the three axes
    float smoothTime = 0.05f;

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    // Takes a new depth and offset from where the pointer is now, as a press does, without
    // starting a drag.
    void ResetPosition();

private:
    Vector3 PointerWorldPoint() const;
    Vector3 BodyPosition() const;
    void SetBodyPosition(Vector3 position);
    void TakeOffset();
};
