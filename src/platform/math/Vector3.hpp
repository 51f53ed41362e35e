/*
 * Holds three floats and the operations for positions, directions and displacements. Short
 * formulas are inline here, while turning and easing live in the source file. Vector2.hpp is
 * always processed in full before this struct, so Vector2's operators are already visible inside
 * it but Vector3's own are not. Because the two types convert implicitly, the methods below build
 * their results component by component, and the free operators follow once the struct is complete.
 */
#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/services/Assert.hpp"

// Left-handed world: x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // The second number is height, not depth: (1, 2) becomes (1, 2, 0), so a ground position needs
    // all three arguments.
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; its y becomes height
    // and z is 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Lengths at most 1e-5 give zero: a direction that small is noise.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    // A vector too short to have a direction becomes zero, so the result is not always of unit
    // length.
    void Normalize() { *this = normalized(); }
    constexpr void Set(float inX, float inY, float inZ) {
        x = inX;
        y = inY;
        z = inZ;
    }

    float& operator[](int i) {
        VL_ASSERT(i >= 0 && i < 3, "Vector3 index out of range");
        // The index is matched by comparison, not by stepping through memory from x, so the result
        // is one of the three fields whatever i is.
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        VL_ASSERT(i >= 0 && i < 3, "Vector3 index out of range");
        return i == 0 ? x : (i == 1 ? y : z);
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping a and b flips the sign, and parallel inputs give zero. Right cross up is forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Writing `a - b` here would compile, but through Vector2's operator-, and z would be lost:
    // (0, 0, 5) and (0, 0, 1) would come out 0 apart instead of 4.
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        float sqr = d.sqrMagnitude();
        // Arriving returns the target itself, so a caller stepping each frame ends exactly on it.
        // Coinciding points leave here whatever the delta, before the division by their distance.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        float k = maxDistanceDelta / std::sqrt(sqr);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }
    // Unsigned angle in degrees, in [0, 180]; zero when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Without the clamp, two parallel vectors whose cosine rounds to slightly above 1 would
        // give NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when the turn from `from` to `to` is clockwise looking along `axis` (left-handed).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Forward to right about up: the cross product is (0, 1, 0), its dot with up is 1, so the
        // angle is +90. Only the sign depends on the axis; the size is the full angle between the
        // vectors, not the angle seen along it.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        // Scaling all components by one factor keeps the direction: (0, 3, 4) with a limit of 2
        // gives k = 0.4 and (0, 1.2, 1.6).
        float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k, v.z * k};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.sqrMagnitude();
        if (sqr < 1e-15f) return zero();
        // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
        // gives k = 6 / 4 = 1.5 and (3, 0, 0).
        float k = Dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // A normal that is (near) zero projects to zero, so v comes back unchanged.
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Unlike Project, this needs a unit normal; its sign does not matter, since it enters the
    // product twice.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        float k = -2.0f * Dot(inNormal, inDirection);
        return {k * inNormal.x + inDirection.x, k * inNormal.y + inDirection.y, k * inNormal.z + inDirection.z};
    }
    // Turns the direction along the shorter arc and interpolates the length; t is clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // t past 1 keeps turning about the same axis: with 30 degrees between a and b, t = 2 turns 60
    // degrees from a.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns by at most maxRadiansDelta and changes the length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // Vector form of Mathf::SmoothDamp: the change is capped by length, overshoot is tested along it.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float k) {
        x *= k;
        y *= k;
        z *= k;
        return *this;
    }
    // k is taken by value, so `v /= v.x` divides y and z by the old x.
    constexpr Vector3& operator/=(float k) {
        x /= k;
        y /= k;
        z /= k;
        return *this;
    }
};

// Placed here because it reads the fields of a complete Vector3; constexpr also makes it inline,
// so several sources may include it.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
constexpr Vector3 operator*(float k, Vector3 a) { return {a.x * k, a.y * k, a.z * k}; }
constexpr Vector3 operator/(Vector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
// Approximate, so values that went through different arithmetic still compare equal.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// A NaN in either vector makes == false and this true, even when a vector is compared with itself.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector3 v);
