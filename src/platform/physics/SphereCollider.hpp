/*
 * Describes a sphere to the collider base class: settings() copies the current field values on
 * each call, and kind() selects the shape.
 */
#pragma once
#include "platform/physics/Collider.hpp"

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Settings settings() const override {
        Settings s;
        s.center = center;
        s.radius = radius;
        s.isTrigger = isTrigger;
        return s;
    }
    void Inspect(Inspector& in) override;

protected:
    ColliderShape::Kind kind() const override { return ColliderShape::Kind::Sphere; }
};
