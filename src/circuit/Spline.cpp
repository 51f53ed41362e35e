/*
 * Evaluates a curve through waypoints. GetSplinePosition turns the parameter into a piece index
 * and a fraction, picks the four waypoints around that piece and leaves the blending to
 * EvaluateSpline.
 */
#include "circuit/Spline.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"

namespace {
// A waypoint whose object is gone counts as the world origin.
Vector3 PositionOf(const std::vector<Ref<GameObject>>& waypoints, int index) {
    const GameObject* object = waypoints[static_cast<std::size_t>(index)].get();
    return object ? object->transform()->position() : Vector3::zero();
}
}  // namespace

Vector3 Spline::GetSplinePosition(const std::vector<Ref<GameObject>>& waypoints, float t, bool loop) {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) {
        Debug::LogError("Spline: no waypoints");
        return Vector3::zero();
    }
    // With 4 waypoints and t = 0.6, u is 2.4: piece 2, a fraction 0.4 of the way along.
    const float u = static_cast<float>(n) * t;
    const float whole = std::floor(u);
    const float s = u - whole;
    // Clamped while still a float, because converting an out-of-range float to int is undefined.
    // The limits -1 and n remain outside the valid indices, so the test below still notices them.
    int i = std::isfinite(whole) ? static_cast<int>(std::clamp(whole, -1.0f, static_cast<float>(n))) : 0;
    if (i < 0 || i >= n) {
        // Outside [0, 1) there is no piece of the curve; hold the nearest end.
        Debug::LogError("Spline: parameter " + std::to_string(t) + " outside [0, 1)");
        i = std::clamp(i, 0, n - 1);
    }
    // For piece 3 of 4, the ring uses waypoints 2, 3, 0, 1 and the open curve 2, 3, 3, 3.
    int a, c, d;
    if (loop) {
        a = (i - 1 + n) % n;
        c = (i + 1) % n;
        d = (i + 2) % n;
    } else {
        a = std::max(i - 1, 0);
        c = std::min(i + 1, n - 1);
        d = std::min(i + 2, n - 1);
    }
    return EvaluateSpline(PositionOf(waypoints, a), PositionOf(waypoints, i), PositionOf(waypoints, c),
                          PositionOf(waypoints, d), s);
}

// The slope is (P2 - P0) / 2 at the start and (P3 - P1) / 2 at the end, so neighbouring pieces
// meet without a kink.
Vector3 Spline::EvaluateSpline(Vector3 P0, Vector3 P1, Vector3 P2, Vector3 P3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (P1 * 2.0f + (P2 - P0) * t + (P0 * 2.0f - P1 * 5.0f + P2 * 4.0f - P3) * t2 +
            (P1 * 3.0f - P0 - P2 * 3.0f + P3) * t3) *
           0.5f;
}
