/*
 * Lets the pointer drag an object across a surface and reports a quick swipe as a flick.
 * OnMouseDown records where the object was gripped, Update moves it while isDragged is set, and
 * release or disabling both finish in EndDrag, which clears the state for the next press. The
 * pointer's position is turned into a ray from the main camera, so without a camera no drag
 * starts.
 */
#include "board/GrabObjectToMove.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"

namespace {
bool PointerRay(Ray& ray) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Input::mousePosition());
    return true;
}
}  // namespace

void GrabObjectToMove::Start() {
    if (!target) target = transform();
    raycastLayerMask = kDragSurfaceMask;
    if (scaleColliderOnDrag) {
        col = GetComponent<BoxCollider>();
        // The size at rest is taken once here; EndDrag puts it back after the enlarged drag size.
        if (col) initialColliderScale = col->size;
    }
}

void GrabObjectToMove::OnMouseDown() {
    Ray ray;
    RaycastHit hit;
    if (!PointerRay(ray) || !Physics::Raycast(ray, hit, kRayLength)) return;
    Transform* moved = target ? target.get() : transform();
    // Keeps the gripped point under the pointer instead of snapping the object's centre to it: an
    // object at x 4 hit at x 3 has an offset of 1, so a pointer at 7 puts it at 8.
    mOffset = moved->position() - hit.point;
    mouseStartPos = Input::mousePosition();
    objectStartPos = transform()->position();
    isDragged = true;
    if (scaleColliderOnDrag && col) col->size = onDragColliderScale;
}

void GrabObjectToMove::Update() {
    if (!isDragged) return;
    Move();
    touchDuration += Time::deltaTime();
    mouseCurPos = Input::mousePosition();
}

void GrabObjectToMove::Move() {
    Ray ray;
    RaycastHit hit;
    // When the ray misses the drag surface the object stays where it is, and the drag goes on.
    if (!PointerRay(ray) || !Physics::Raycast(ray, hit, kRayLength, raycastLayerMask)) return;
    Transform* moved = target ? target.get() : transform();
    Vector3 p = moved->position();
    const Vector3 wanted = hit.point + mOffset;
    if (xAxis) p.x = wanted.x;
    if (yAxis) p.y = wanted.y;
    if (zAxis) p.z = wanted.z;
    // std::clamp is undefined if the upper bound is below the lower one, so the upper is raised
    // first: limits of 2 and 1 pin the object at 2.
    if (clampXPos) p.x = std::clamp(p.x, clampXMin, std::max(clampXMin, clampXMax));
    if (clampYPos) p.y = std::clamp(p.y, clampYMin, std::max(clampYMin, clampYMax));
    if (clampZPos) p.z = std::clamp(p.z, clampZMin, std::max(clampZMin, clampZMax));
    moved->SetPosition(p);
}

void GrabObjectToMove::OnMouseUp() { EndDrag(true); }

// The engine hands the release to enabled components only: a drag hidden or switched off while
// held would otherwise never end, and the object would follow every later press once shown.
void GrabObjectToMove::OnDisable() { EndDrag(false); }

void GrabObjectToMove::EndDrag(bool released) {
    if (!isDragged) return;
    // Cleared before onFlick runs, so a listener that disables this component does not end the
    // drag twice.
    isDragged = false;
    // A flick is both short and far: held no longer than one threshold and moved at least the
    // other. Listeners receive the position the object had when pressed.
    if (released && touchDuration <= flickHoldThreshold &&
        Vector3::Distance(mouseStartPos, mouseCurPos) >= flickdistanceThreshold)
        onFlick.Invoke(objectStartPos);
    // Time adds up over a drag, so without this reset later swipes would count as too long.
    touchDuration = 0;
    mouseStartPos = Vector3::zero();
    mouseCurPos = Vector3::zero();
    if (scaleColliderOnDrag && col) col->size = initialColliderScale;
}

void GrabObjectToMove::Inspect(Inspector& in) {
    in.Field("xAxis", xAxis);
    in.Field("yAxis", yAxis);
    in.Field("zAxis", zAxis);
    in.Field("isDragged", isDragged);
    in.Field("target", target);
    in.Field("clampXPos", clampXPos);
    in.Field("clampYPos", clampYPos);
    in.Field("clampZPos", clampZPos);
    in.Field("clampXMin", clampXMin);
    in.Field("clampYMin", clampYMin);
    in.Field("clampZMin", clampZMin);
    in.Field("clampXMax", clampXMax);
    in.Field("clampYMax", clampYMax);
    in.Field("clampZMax", clampZMax);
    in.Field("scaleColliderOnDrag", scaleColliderOnDrag);
    in.Field("onDragColliderScale", onDragColliderScale);
    in.Field("flickHoldThreshold", flickHoldThreshold);
    in.Field("flickdistanceThreshold", flickdistanceThreshold);
}
