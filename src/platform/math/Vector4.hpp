/*
 * Carries x, y and z together with a fourth component that takes part in all the arithmetic,
 * including lengths and comparison. With w = 1 for points and 0 for directions, the sums keep the
 * kinds apart: point minus point has w = 0, and point plus direction has w = 1. A Vector3 converts
 * in implicitly, while the way back is the explicit xyz().
 */
#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/services/Assert.hpp"

// Homogeneous points and matrix columns; w = 1 for a point, 0 for a direction.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    // A plain Vector3 becomes a direction; pass 1 to make a point.
    constexpr Vector4(const Vector3& v, float inW = 0) : x(v.x), y(v.y), z(v.z), w(inW) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 xyz() const { return {x, y, z}; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const {
        float m = magnitude();
        // w counts towards the length, so (3, 0, 0, 4) gives (0.6, 0, 0, 0.8). Lengths of 1e-5 or
        // less give zero.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    float& operator[](int i) {
        VL_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    float operator[](int i) const {
        VL_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // With a plane as (normal, offset) and a point with w = 1 this is the plane equation: (0, 1,
    // 0, -2) and (5, 3, 0, 1) give 3 - 2 = 1.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // Between two points w stays 1, as its difference is 0.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float k) {
        x *= k;
        y *= k;
        z *= k;
        w *= k;
        return *this;
    }
    constexpr Vector4& operator/=(float k) {
        x /= k;
        y /= k;
        z /= k;
        w /= k;
        return *this;
    }
};

// A Vector3 operand converts with w = 0, so adding one moves a point and leaves its w alone.
constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
constexpr Vector4 operator*(float k, Vector4 a) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
constexpr Vector4 operator/(Vector4 a, float k) { return {a.x / k, a.y / k, a.z / k, a.w / k}; }
// Equal means less than 1e-5 apart over all four components, so a point and a direction with the
// same x, y and z differ.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector4 v);
