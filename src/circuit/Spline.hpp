#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// A uniform Catmull–Rom curve through the world positions of a list of waypoints.
class Spline {
public:
    // The point at `t` in [0, 1): the range is split into one piece per waypoint, closed into a
    // ring with `loop`, and open with the ends held otherwise (so the last piece runs from the
    // last waypoint to itself).
    static Vector3 GetSplinePosition(const std::vector<Ref<GameObject>>& waypoints, float t, bool loop);
    // The segment from P1 to P2: P1 at t = 0, P2 at t = 1.
    static Vector3 EvaluateSpline(Vector3 P0, Vector3 P1, Vector3 P2, Vector3 P3, float t);
};
