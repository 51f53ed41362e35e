/*
 * Lets a body's motion be read and changed whether or not Bullet is simulating it. OnEnable
 * registers with the physics world, after which bulletBody() finds the Bullet body by slot. While
 * it finds one, velocities, forces and sleep calls act on it directly; otherwise they are kept in
 * pending_, which the getters then read. Move requests go to pending_ in both cases, and position
 * and rotation come from the transform.
 */
#include "platform/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/world/PhysicsWorld.hpp"

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Vl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

// Copies the settings only. World, slot and pending motion keep their defaults, so the copy starts
// unregistered and does not claim the original's slot.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      constraints(other.constraints) {}

Rigidbody::~Rigidbody() {
    if (physicsWorld) physicsWorld->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->world().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (physicsWorld) physicsWorld->RemoveBody(this);
}

btRigidBody* Rigidbody::bulletBody() const { return physicsWorld ? physicsWorld->BulletBody(physicsSlot) : nullptr; }

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = bulletBody()) return Vl(body->getLinearVelocity());
    return pending_.velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (btRigidBody* body = bulletBody()) {
        body->setLinearVelocity(Bt(v));
        // Bullet does not move a sleeping body, so it must be woken for the new velocity to show.
        body->activate(true);
    }
    pending_.velocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = bulletBody()) return Vl(body->getAngularVelocity());
    return pending_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (btRigidBody* body = bulletBody()) {
        body->setAngularVelocity(Bt(w));
        body->activate(true);
    }
    pending_.angularVelocity = w;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // A mass of zero or less counts as 1, which keeps the division below defined.
    const float m = mass > 0 ? mass : 1.0f;
    btRigidBody* body = bulletBody();
    switch (mode) {
        case ForceMode::Acceleration: force = force * m; [[fallthrough]];
        case ForceMode::Force:
            if (body) body->applyCentralForce(Bt(force));
            else pending_.force += force;
            break;
        // With mass 2, a velocity change of 3 becomes an impulse of 6, and the division by m in
        // the branch without a body gives 3 again.
        case ForceMode::VelocityChange: force = force * m; [[fallthrough]];
        case ForceMode::Impulse:
            if (body) body->applyCentralImpulse(Bt(force));
            else pending_.velocity += force / m;
            break;
    }
    if (body) body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* body = bulletBody();
    const bool unscaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (body) {
        btVector3 t = Bt(torque);
        // The inertia stands in for the mass of the linear case.
        if (unscaled) {
            // Dividing by the inverse inertia multiplies by the inertia: an inverse of 0.5 turns 3
            // into 6. An axis with inverse 0 cannot be turned and gets no torque.
            btVector3 inv = body->getInvInertiaDiagLocal();
            t = btVector3(inv.x() != 0 ? t.x() / inv.x() : 0, inv.y() != 0 ? t.y() / inv.y() : 0,
                          inv.z() != 0 ? t.z() / inv.z() : 0);
        }
        if (atOnce) body->applyTorqueImpulse(t);
        else body->applyTorque(t);
        body->activate(true);
    } else if (atOnce) {
        pending_.angularVelocity += torque;
    } else {
        pending_.torque += torque;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (isKinematic) return;
    AddForce(force, mode);
    // An arm of (1, 0, 0) with a force of (0, 2, 0) gives a torque of (0, 0, 2).
    const Vector3 arm = position - this->position();
    AddTorque(Vector3::Cross(arm, force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
    Vector3 d = position() - from;
    float dist = d.magnitude();
    if (explosionRadius > 0 && dist > explosionRadius) return;
    // The fade is linear: radius 10, distance 4 and force 100 push with 60.
    float falloff = explosionRadius > 0 ? 1.0f - dist / explosionRadius : 1.0f;
    Vector3 dir = dist > 1e-5f ? d / dist : Vector3::up();
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
    pending_.movePosition = p;
    // The flag marks a request, since every position, zero included, is a valid target.
    pending_.hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    pending_.moveRotation = q.normalized();
    pending_.hasMoveRotation = true;
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::Sleep() {
    pending_.sleep = true;
    if (btRigidBody* body = bulletBody()) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because setActivationState leaves a body in the DISABLE_DEACTIVATION state of
        // WakeUp unchanged.
        body->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    pending_.sleep = false;
    if (btRigidBody* body = bulletBody()) body->forceActivationState(DISABLE_DEACTIVATION);
}

bool Rigidbody::IsSleeping() const {
    if (btRigidBody* body = bulletBody()) return body->getActivationState() == ISLAND_SLEEPING;
    return pending_.sleep;
}

void Rigidbody::Inspect(Inspector& in) {
    in.Field("isKinematic", isKinematic);
    in.Field("useGravity", useGravity);
    in.Field("mass", mass);
    in.Field("drag", drag);
    in.Field("angularDrag", angularDrag);
    in.Field("constraints", constraints);
}
