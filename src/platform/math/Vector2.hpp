#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.hpp"
#include "platform/services/Assert.hpp"

struct Vector3;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
    // Drops z; defined in Vector3.hpp, which this header pulls in at its end.
    constexpr Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Takes no root, so it can run at compile time and is the cheaper way to compare lengths.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Lengths at most 1e-5 give zero: a direction that small is noise.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float inX, float inY) {
        x = inX;
        y = inY;
    }

    float& operator[](int i) {
        VL_ASSERT(i >= 0 && i < 2, "Vector2 index out of range");
        return i == 0 ? x : y;
    }
    float operator[](int i) const {
        VL_ASSERT(i >= 0 && i < 2, "Vector2 index out of range");
        return i == 0 ? x : y;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Subtracts by component, since operator- is declared only after the struct.
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    // t outside [0, 1] carries on along the line: from (0, 0) to (4, 2), 1.5 gives (6, 3).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d(target.x - current.x, target.y - current.y);
        float sqr = d.sqrMagnitude();
        // The zero test also keeps 0 / 0 out of the last line. A negative delta skips the distance
        // test and moves away: from (0, 0) with target (3, 4), 2 gives (1.2, 1.6) and -2 gives
        // (-1.2, -1.6).
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        float m = std::sqrt(sqr);
        return {current.x + d.x / m * maxDistanceDelta, current.y + d.y / m * maxDistanceDelta};
    }
    // Unsigned angle in degrees, in [0, 180]; zero when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1, where acos would give NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross term carries the side: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // Squares are compared, so the root is taken only when v is too long.
        if (sqr <= maxLength * maxLength) return v;
        float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // inNormal must have unit length, as k is not divided by its square: (1, -1) off (0, 1) gives
    // k = 2 and the result (1, 1).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        float k = -2.0f * Dot(inNormal, inDirection);
        return {k * inNormal.x + inDirection.x, k * inNormal.y + inDirection.y};
    }
    // Vector form of Mathf::SmoothDamp: the change is capped by length, overshoot is tested along it.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // k is a copy, so `v *= v.x` still scales y by the old x.
    constexpr Vector2& operator*=(float k) {
        x *= k;
        y *= k;
        return *this;
    }
    constexpr Vector2& operator/=(float k) {
        x /= k;
        y /= k;
        return *this;
    }
};

// Adding a Vector2 to a Vector3 is ambiguous, as either side could convert; convert one
// explicitly.
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
constexpr Vector2 operator*(float k, Vector2 a) { return {a.x * k, a.y * k}; }
constexpr Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
// Approximate, so values that went through different arithmetic still compare equal.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Closeness does not chain: a == b and b == c can hold while a != c does too, so this equality
// cannot group or key values.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector2 v);

#include "platform/math/Vector3.hpp"
