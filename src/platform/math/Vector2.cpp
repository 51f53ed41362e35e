/*
 * Eases a 2D point towards a target like a critically damped spring, with the caller keeping the
 * velocity between calls, and prints vectors.
 */
#include "platform/math/Vector2.hpp"

#include <ostream>

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    float st = Mathf::Max(1e-4f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    // Approximates exp(−x) with a polynomial.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 originalTarget = target;
    // Limiting the remaining distance is what caps the speed.
    Vector2 change = ClampMagnitude(current - target, maxSpeed * st);
    target = current - change;
    Vector2 tmp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * tmp) * e;
    Vector2 out = target + (change + tmp) * e;
    // Having passed the real target, snap to it and stop.
    if (Dot(originalTarget - current, out - originalTarget) > 0.0f) {
        out = originalTarget;
        currentVelocity = zero();
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
