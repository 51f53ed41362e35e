/*
 * A box collider: copies its local center, full edge lengths and trigger flag into Settings, from
 * which Collider::WorldShape builds the solid.
 */
#pragma once
#include "platform/physics/Collider.hpp"

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    Settings settings() const override {
        Settings s;
        s.center = center;
        s.size = size;
        s.isTrigger = isTrigger;
        return s;
    }
    void Inspect(Inspector& in) override;

protected:
    ColliderShape::Kind kind() const override { return ColliderShape::Kind::Box; }
};
