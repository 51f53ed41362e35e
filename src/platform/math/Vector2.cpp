/*
 * Fits the shared spring step to Vector2 and prints a vector as (x, y).
 */
#include "platform/math/Vector2.hpp"

#include <ostream>

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime, &ClampMagnitude,
                          [](const Vector2& from, const Vector2& to, const Vector2& out) {
                              // Going from (0, 0) to (10, 0), an `out` of (11, 0) gives 10: past
                              // the target.
                              return Dot(to - from, out - to) > 0.0f;
                          });
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
