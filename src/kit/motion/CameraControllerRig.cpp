/*
 * Each late tick computes desiredPosition from the counted targets, moves the rig towards it and
 * then adapts the camera's field of view. Both halves share desiredPosition, and each keeps its
 * own smoothing velocity between frames. SetStartPositionAndSize runs the same calculations
 * without smoothing and clears those velocities.
 */
#include "kit/motion/CameraControllerRig.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"

namespace {
bool Counts(const Ref<GameObject>& target) { return target && target->activeSelf(); }
}  // namespace

// The true argument lets the search find a camera on an inactive child as well.
void CameraControllerRig::Awake() { m_Camera = GetComponentInChildren<Camera>(true); }

void CameraControllerRig::LateUpdate() {
    // Move comes first because it refreshes desiredPosition, from which Zoom measures.
    Move();
    Zoom();
}

void CameraControllerRig::FindAveragePosition() {
    Vector3 sum = Vector3::zero();
    int n = 0;
    for (const Ref<GameObject>& target : targets) {
        if (!Counts(target)) continue;
        sum += target->transform()->position();
        ++n;
    }
    // With no counted target the average falls back to the world origin, which also avoids
    // dividing by zero.
    const Vector3 average = n > 0 ? sum / static_cast<float>(n) : Vector3::zero();
    desiredPosition = average + Vector3(playerStartCamOffsetX, playerStartCamOffsetY, -playerStartCamOffsetZ);
}

void CameraControllerRig::Move() {
    FindAveragePosition();
    moveToPosition = desiredPosition;
    const Vector3 current = transform()->position();
    // With moveX off the rig keeps its own x, so the X offset has no effect on the movement
    // either.
    if (!moveX) moveToPosition.x = current.x;
    transform()->SetPosition(
        Vector3::SmoothDamp(current, moveToPosition, moveVelocity, dampTime, Mathf::Infinity, Time::deltaTime()));
}

float CameraControllerRig::FindRequiredSize() {
    // Distances are taken in the rig's local space, so a turned rig still measures along its own
    // sideways and upward axes.
    const Vector3 d = transform()->InverseTransformPoint(desiredPosition);
    const float aspect = m_Camera ? m_Camera->aspect() : 1.0f;
    float size = 0;
    for (const Ref<GameObject>& target : targets) {
        if (!Counts(target)) continue;
        const Vector3 p = transform()->InverseTransformPoint(target->transform()->position());
        size = Mathf::Max(size, std::fabs(p.y - d.y));
        // The size is a vertical half extent, so sideways distance is divided by the aspect: 8
        // units across at aspect 2 need as much as 4 units up.
        size = Mathf::Max(size, std::fabs(p.x - d.x) / aspect);
    }
    // With the defaults, a furthest distance of 5 gives 9, while a distance of 1 gives 5 and is
    // raised to 6.5.
    return Mathf::Max(size + screenEdgeBuffer, minZoomSize);
}

void CameraControllerRig::Zoom() {
    if (!m_Camera) return;
    // The size is added to 60 as degrees, so the default minimum aims at a view of 66.5.
    m_Camera->fieldOfView = Mathf::SmoothDamp(m_Camera->fieldOfView, FindRequiredSize() + 60, zoomSpeed, dampTime,
                                              Mathf::Infinity, Time::deltaTime());
}

void CameraControllerRig::SetStartPositionAndSize() {
    FindAveragePosition();
    transform()->SetPosition(desiredPosition);
    const float size = FindRequiredSize();
    if (m_Camera) m_Camera->fieldOfView = size + 60;
    // Speed left from an earlier glide would otherwise carry into the first tick after the
    // placement.
    zoomSpeed = 0;
    moveVelocity = Vector3::zero();
    // The Y and Z offsets count a second time here: the rig starts further out and the late
    // tick glides it in to the single offset.
    transform()->SetPosition(desiredPosition + Vector3(0, playerStartCamOffsetY, -playerStartCamOffsetZ));
}

void CameraControllerRig::Inspect(Inspector& in) {
    in.Field("dampTime", dampTime);
    in.Field("screenEdgeBuffer", screenEdgeBuffer);
    in.Field("minZoomSize", minZoomSize);
    in.Field("targets", targets);
    in.Field("playerStartCamOffsetX", playerStartCamOffsetX);
    in.Field("playerStartCamOffsetY", playerStartCamOffsetY);
    in.Field("playerStartCamOffsetZ", playerStartCamOffsetZ);
    in.Field("moveX", moveX);
}
