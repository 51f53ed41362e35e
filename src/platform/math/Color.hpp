/*
 * Holds a colour as four floats, with named constants, interpolation, channel access by index and
 * arithmetic on all four channels. Everything is passed and returned by value, so an expression
 * such as a tint times a brightness builds new colours and leaves its operands alone. Alpha gets
 * no special treatment in the arithmetic, and the equality operators allow for rounding.
 */
#pragma once
#include <iosfwd>

#include "platform/math/Mathf.hpp"
#include "platform/services/Assert.hpp"

// Linear RGBA in [0, 1] (not clamped: sums and tints may leave that range on purpose).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA = 1) : r(inR), g(inG), b(inB), a(inA) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // t outside [0, 1] extrapolates: a channel going from 0.2 to 0.6 gives 0.8 at t = 1.5. Lerp
    // clamps t first and then comes here.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Compares the index instead of stepping a pointer from r, so it does not rely on the members
    // lying in memory like an array.
    float& operator[](int i) {
        VL_ASSERT(i >= 0 && i < 4, "Color index out of range");
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }
    float operator[](int i) const {
        VL_ASSERT(i >= 0 && i < 4, "Color index out of range");
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled too: white times 0.5 is half transparent as well as half as bright.
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color operator*(float k, Color x) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color operator/(Color x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
constexpr bool operator==(Color x, Color y) {
    // Equal means a distance below 1e-5 across the four channels, compared squared to avoid a
    // root. One 8-bit step (1/255, about 0.0039) still counts as different.
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

std::ostream& operator<<(std::ostream& os, Color c);
