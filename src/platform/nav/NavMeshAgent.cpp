#include "platform/nav/NavMeshAgent.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/services/Debug.hpp"

namespace {
// Closer than this on the ground counts as being there.
constexpr float kArrived = 1e-3f;

Vector3 Ground(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    hasPath_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    return Ground(destination_ - position_).magnitude();
}

bool NavMeshAgent::Warp(Vector3 position) {
    position_ = position;
    if (transform()) transform()->SetPosition(position);
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    hasDestination_ = false;
    destination_ = position_;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::Step(float deltaTime) {
    if (updatePosition && transform()) position_ = transform()->position();
    if (!hasPath_ || isStopped || deltaTime <= 0) {
        if (!hasPath_ || isStopped) velocity_ = Vector3::zero();
        return;
    }
    const Vector3 toTarget = Ground(destination_ - position_);
    const float distance = toTarget.magnitude();
    const float goal = Mathf::Max(stoppingDistance, 0.0f);
    if (distance <= goal + kArrived) {
        hasPath_ = false;
        velocity_ = Vector3::zero();
        return;
    }
    const Vector3 direction = toTarget / distance;
    float wanted = speed;
    // The highest speed from which the agent can still brake to a halt at the goal.
    if (autoBraking) wanted = Mathf::Min(wanted, std::sqrt(2.0f * acceleration * (distance - goal)));
    velocity_ = Vector3::MoveTowards(velocity_, direction * wanted, acceleration * deltaTime);
    Vector3 move = velocity_ * deltaTime;
    // Never past the goal along the way, so braking or a slow frame cannot make it overshoot.
    const float along = Vector3::Dot(move, direction);
    if (along >= distance - goal) {
        move = direction * (distance - goal);
        hasPath_ = false;
        velocity_ = Vector3::zero();
    }
    position_ += move;
    if (updatePosition && transform()) transform()->SetPosition(position_);
    const Vector3 heading = Ground(hasPath_ ? velocity_ : move);
    if (updateRotation && transform() && heading.sqrMagnitude() > 1e-8f) {
        const Quaternion facing = Quaternion::LookRotation(heading.normalized());
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), facing, angularSpeed * deltaTime));
    }
}

void NavMeshAgent::OnEnable() {
    // An agent put back on the ground starts without a path, wherever its object now stands.
    position_ = transform() ? transform()->position() : Vector3::zero();
    ResetPath();
}

void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::Inspect(Inspector& in) {
    in.Field("speed", speed);
    in.Field("destination", destination_);
    in.Field("hasPath", hasPath_);
    in.Field("isStopped", isStopped);
}
