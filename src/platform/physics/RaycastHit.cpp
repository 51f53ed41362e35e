/*
 * Looks up a hit's transform and body through its collider, null without one.
 */
#include "platform/physics/RaycastHit.hpp"

#include "platform/physics/Collider.hpp"

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
