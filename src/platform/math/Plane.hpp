#pragma once
#include <cmath>

#include "platform/math/Ray.hpp"
#include "platform/math/Vector3.hpp"

// Points p with Dot(normal, p) + distance = 0; the normal side is the positive one.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float inDistance) : normal(inNormal.normalized()), distance(inDistance) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

    // True when the ray meets the plane ahead of its origin. `enter` is the distance along the ray,
    // negative when the plane lies behind, and 0 when the ray runs parallel to it.
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};
