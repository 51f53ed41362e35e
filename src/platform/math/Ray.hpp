#pragma once
#include "platform/math/Vector3.hpp"

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length, or zero when built from a zero direction

    constexpr Ray() = default;
    Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
