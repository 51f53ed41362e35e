#pragma once
#include <cmath>
#include <limits>

#include "platform/math/SmoothDampStep.hpp"

// Scalar helpers in 32-bit floats. Angles are in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive, so a sign is always usable as a factor.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Ties go to the even neighbour; written out so the current FPU rounding mode cannot change it.
    static float Round(float v) {
        float f = std::floor(v);
        float diff = v - f;  // exact for floats
        if (diff < 0.5f) return f;
        if (diff > 0.5f) return f + 1.0f;
        return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
    }
    static int RoundToInt(float v) { return ToInt(Round(v)); }
    static int FloorToInt(float v) { return ToInt(std::floor(v)); }
    static int CeilToInt(float v) { return ToInt(std::ceil(v)); }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // The game's value mapping: clamp first, then interpolate. An empty source range maps to `from`.
    static constexpr float Remap(float v, float a, float b, float from, float to) {
        float t = a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
        return from + (to - from) * t;
    }

    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // A critically damped spring; `vel` carries the state between calls. The change per call is
    // capped at maxSpeed·smoothTime and the result never passes the target.
    static float SmoothDamp(float current, float target, float& vel, float smoothTime, float maxSpeed,
                            float deltaTime) {
        return SmoothDampStep(
            current, target, vel, smoothTime, maxSpeed, deltaTime,
            [](float change, float maxChange) { return Clamp(change, -maxChange, maxChange); },
            [](float from, float to, float out) { return (to - from > 0.0f) == (out > to); });
    }
    // The target is first brought within ±180° of the current angle, so the spring takes the short way.
    static float SmoothDampAngle(float current, float target, float& vel, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, vel, smoothTime, maxSpeed, deltaTime);
    }

private:
    // Saturates instead of overflowing, and maps NaN to 0, so bad input gives a usable integer.
    static int ToInt(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
};
