#pragma once
#include "platform/physics/Collider.hpp"

// Height counts the end caps; direction is the local axis it runs along (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Settings settings() const override {
        Settings s;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        s.isTrigger = isTrigger;
        return s;
    }
    void Inspect(Inspector& in) override;

protected:
    ColliderShape::Kind kind() const override { return ColliderShape::Kind::Capsule; }
};
