/*
 * Drags an object by keeping the distance it had from the pointer when pressed. A press stores the
 * object's screen depth and that offset; while the button is held, Update turns the pointer into a
 * world goal, eases towards it axis by axis and then applies the limits. Reads and writes of the
 * position go through BodyPosition and SetBodyPosition, with or without a rigidbody.
 */
#include "kit/control/DragMouseToMove.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"

void DragMouseToMove::Start() {
    // Makes the two equal so the first Update does not take the configured value for a change.
    curSensitivity = sensitivity;
    rb = GetComponent<Rigidbody>();
}

void DragMouseToMove::Update() {
    if (sensitivity != curSensitivity) {
        // A new sensitivity maps the same pointer to another world point; re-taking the offset
        // keeps the object where it is instead of jumping.
        ResetPosition();
    } else if (Input::GetMouseButtonDown(0)) {
        TakeOffset();
        isDragged = true;
    } else if (Input::GetMouseButton(0) && canMove) {
        if (!Camera::main()) return;
        // With the object at x = 3 and the pointer at 2.5 on the press, the offset is 0.5; moving
        // the pointer to 4 gives a goal of 4.5.
        const Vector3 goal = PointerWorldPoint() + mOffset;
        const bool follows[3] = {xAxis, yAxis, zAxis};
        for (int axis = 0; axis < 3; ++axis) {
            if (!follows[axis]) continue;
            // Read anew for each axis, because the previous pass has already moved the object.
            const Vector3 current = BodyPosition();
            Vector3 target = current;
            target[axis] = goal[axis];
            SetBodyPosition(Vector3::SmoothDamp(current, target, velo, smoothTime, Mathf::Infinity, Time::deltaTime()));
        }
        const float mins[3] = {xClampMin, yClampMin, zClampMin};
        const float maxs[3] = {xClampMax, yClampMax, zClampMax};
        for (int axis = 0; axis < 3; ++axis) {
            // Both limits at 0 mean the axis is free. With -2 and 2, a position of 3.1 is brought
            // back to 2.
            if (mins[axis] == 0 && maxs[axis] == 0) continue;
            Vector3 p = BodyPosition();
            p[axis] = Mathf::Clamp(p[axis], mins[axis], maxs[axis]);
            SetBodyPosition(p);
        }
    } else if (Input::GetMouseButtonUp(0)) {
        isDragged = false;
        // Stops the body so it does not drift on after the release.
        if (rb) rb->SetVelocity(Vector3::zero());
    }
}

void DragMouseToMove::ResetPosition() {
    TakeOffset();
    // Recording the new value ends the change branch in Update, which would otherwise run every
    // frame and block dragging.
    curSensitivity = sensitivity;
}

void DragMouseToMove::TakeOffset() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The depth comes first because PointerWorldPoint uses it to place the pointer as far from the
    // camera as the object.
    mZCoord = cam->WorldToScreenPoint(BodyPosition()).z;
    mOffset = BodyPosition() - PointerWorldPoint();
}

Vector3 DragMouseToMove::PointerWorldPoint() const {
    const Vector3 pointer = Input::mousePosition();
    // Does not test the camera, so callers must make sure a main camera exists.
    return Camera::main()->ScreenToWorldPoint({pointer.x * sensitivity, pointer.y * sensitivity, mZCoord});
}

// The body's position is its object's: a transform written here reaches the physics world
// before the next step.
Vector3 DragMouseToMove::BodyPosition() const { return rb ? rb->position() : transform()->position(); }

void DragMouseToMove::SetBodyPosition(Vector3 position) { transform()->SetPosition(position); }

void DragMouseToMove::Inspect(Inspector& in) {
    in.Field("xAxis", xAxis);
    in.Field("yAxis", yAxis);
    in.Field("zAxis", zAxis);
    in.Field("sensitivity", sensitivity);
    in.Field("xClampMin", xClampMin);
    in.Field("yClampMin", yClampMin);
    in.Field("zClampMin", zClampMin);
    in.Field("xClampMax", xClampMax);
    in.Field("yClampMax", yClampMax);
    in.Field("zClampMax", zClampMax);
    in.Field("isDragged", isDragged);
    in.Field("canMove", canMove);
    in.Field("velo", velo);
    in.Field("smoothTime", smoothTime);
}
