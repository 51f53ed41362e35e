/*
 * Enters the joint in the JointSystem when enabled and takes it out when disabled or destroyed,
 * with `jointSystem` null whenever it is not entered.
 */
#include "platform/physics/joints/Joint.hpp"

#include <cmath>

#include "platform/core/Inspector.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/joints/JointSystem.hpp"

// Leaves `jointSystem` and `broken_` at their defaults, so a copy of an entered or broken joint
// starts unentered and whole.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      autoConfigureConnectedAnchor(other.autoConfigureConnectedAnchor),
      connectedAnchor(other.connectedAnchor),
      breakForce(other.breakForce),
      breakTorque(other.breakTorque),
      enableCollision(other.enableCollision) {}

Joint::~Joint() {
    // The system's entry holds a plain pointer to this joint, which would dangle after this.
    if (jointSystem) jointSystem->Remove(this);
}

void Joint::OnEnable() {
    if (JointSystem* system = JointSystem::Find()) system->Add(this);
}

void Joint::OnDisable() {
    if (jointSystem) jointSystem->Remove(this);
}

// The default axis X gives Y; an axis of (0, 1, 0) is parallel to Y and gives Z.
Vector3 Joint::SecondaryAxis() const {
    // Any direction across the axis will do when the kind has no second axis of its own.
    return std::abs(axis.normalized().y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
}

void Joint::Inspect(Inspector& in) {
    in.Field("connectedBody", connectedBody);
    in.Field("anchor", anchor);
    in.Field("axis", axis);
    in.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    in.Field("connectedAnchor", connectedAnchor);
    in.Field("breakForce", breakForce);
    in.Field("breakTorque", breakTorque);
    in.Field("enableCollision", enableCollision);
}
