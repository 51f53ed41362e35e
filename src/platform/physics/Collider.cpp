/*
 * Ties a collider's life to the physics world and turns its plain settings into a world-space
 * solid. Enabling looks up the current engine's world, while disabling and destruction leave
 * through the collider's own world pointer, so they need no current engine. The solid is computed
 * afresh from the settings and the transform on each call, and the single-collider raycast tests
 * that result directly.
 */
#include "platform/physics/Collider.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/world/PhysicsWorld.hpp"

// Leaves the world pointer null and the slot at -1: a copy that took them over would, when
// destroyed, remove a collider it never added.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    if (physicsWorld) physicsWorld->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->world().AddCollider(this);
}

void Collider::OnDisable() {
    if (physicsWorld) physicsWorld->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0;
    Vector3 normal;
    // A miss returns before anything is written, so the caller's hit keeps its old contents.
    if (!WorldShape().Raycast(ray.origin, ray.direction, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

ColliderShape Collider::WorldShape(const Settings& s) const {
    ColliderShape shape;
    shape.kind = kind();
    const Transform* t = transform();
    const Vector3 scale = t ? t->lossyScale() : Vector3::one();
    const Vector3 absScale(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const bool centred = s.center.x == 0 && s.center.y == 0 && s.center.z == 0;
    shape.center = t ? (centred ? t->position() : t->TransformPoint(s.center)) : s.center;
    shape.rotation = t ? t->rotation() : Quaternion::identity();
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 size = Vector3::Scale(s.size, absScale);
            shape.halfExtents = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
            // scale (1, 2, 3) gives 1.5.
            shape.radius = std::fabs(s.radius) * Mathf::Max(absScale.x, Mathf::Max(absScale.y, absScale.z));
            break;
        case ColliderShape::Kind::Capsule: {
            // An out-of-range direction falls back to y, which also keeps the scale index below
            // within 0 to 2.
            int axis = s.direction < 0 || s.direction > 2 ? 1 : s.direction;
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = Mathf::Max(across, absScale[i]);
            shape.axis = axis;
            shape.radius = std::fabs(s.radius) * across;
            // The caps come off the scaled half height. Radius 0.5, height 2 along y at scale (1,
            // 3, 2) gives radius 1 and half segment 3 - 1 = 2; a capsule shorter than its caps is
            // clamped to 0, a sphere.
            shape.halfSegment = Mathf::Max(0.0f, std::fabs(s.height) * absScale[axis] * 0.5f - shape.radius);
            break;
        }
    }
    return shape;
}
