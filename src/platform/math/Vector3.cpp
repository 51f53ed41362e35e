/*
 * Turns and eases Vector3 values. Slerp and RotateTowards share one path: split both inputs into
 * length and unit direction, measure the angle between them, rotate the first direction about a
 * common axis and scale it by a length worked out separately. Inputs too short to have a direction
 * fall back to straight-line movement.
 */
#include "platform/math/Vector3.hpp"

#include <ostream>

namespace {

// Rodrigues' rotation of v about a unit axis.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The axis must be unit length. Forward turned a quarter about up gives right.
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// The axis that turns `from` into `to` along the shorter arc; any perpendicular one when they
// point opposite ways, since every half-turn is equally short.
Vector3 TurnAxis(Vector3 from, Vector3 to) {
    Vector3 axis = Vector3::Cross(from, to);
    // For unit inputs this is the squared sine of the angle, so nearly equal directions fall
    // through as well as opposite ones; their angle is so small that the axis hardly matters.
    if (axis.sqrMagnitude() > 1e-12f) return axis.normalized();
    axis = Vector3::Cross(from, Vector3::up());
    // `from` lies along up or down here, so right is sure to be perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(from, Vector3::right());
    return axis.normalized();
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float magA = a.magnitude();
    float magB = b.magnitude();
    if (magA <= 1e-5f || magB <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / magA;
    Vector3 dirB = b / magB;
    float angle = std::acos(Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
    float mag = Mathf::LerpUnclamped(magA, magB, t);
    // From (2, 0, 0) to (0, 0, 4) at t = 0.5: a turn of 45 degrees and a length of 3.
    return RotateAbout(dirA, TurnAxis(dirA, dirB), angle * t) * mag;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float magA = current.magnitude();
    float magB = target.magnitude();
    if (magA <= 1e-5f || magB <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirA = current / magA;
    Vector3 dirB = target / magB;
    float angle = std::acos(Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
    float mag = Mathf::MoveTowards(magA, magB, maxMagnitudeDelta);
    // Within reach the target direction is returned itself, so no rotation error builds up.
    if (angle <= maxRadiansDelta) return dirB * mag;
    return RotateAbout(dirA, TurnAxis(dirA, dirB), maxRadiansDelta) * mag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime, &ClampMagnitude,
                          [](const Vector3& from, const Vector3& to, const Vector3& out) {
                              return Dot(to - from, out - to) > 0.0f;
                          });
}

std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
