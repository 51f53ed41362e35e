#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/math/Ray.hpp"
#include "platform/physics/ColliderShape.hpp"

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

// A solid (or, as a trigger, a detector) for the physics world. Its fields are plain data: a
// change made at any time is seen by the next physics step or query. Enabling the component puts
// it in the world, disabling takes it out (without exit messages).
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;

    // The body on this object or the nearest parent that has one.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the solid.
    Bounds bounds() const { return WorldShape().bounds(); }
    Vector3 ClosestPoint(Vector3 position) const { return WorldShape().ClosestPoint(position); }
    // This collider alone, ignoring layers and whether it is in the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The settings that decide the solid, compared between steps to notice edits.
    struct Settings {
        Vector3 center;
        Vector3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
        bool isTrigger = false;
        bool operator==(const Settings& o) const {
            return center.x == o.center.x && center.y == o.center.y && center.z == o.center.z && size.x == o.size.x &&
                   size.y == o.size.y && size.z == o.size.z && radius == o.radius && height == o.height &&
                   direction == o.direction && isTrigger == o.isTrigger;
        }
    };
    virtual Settings settings() const = 0;
    ColliderShape WorldShape() const { return WorldShape(settings()); }
    ColliderShape WorldShape(const Settings& s) const;

    void OnEnable() override;
    void OnDisable() override;

    // The world's bookkeeping.
    PhysicsWorld* physicsWorld = nullptr;
    int physicsSlot = -1;

protected:
    // The solid in the object's space, before its scale.
    virtual ColliderShape::Kind kind() const = 0;
};
