#pragma once
#include <cmath>
#include <cstdint>

#include "platform/math/Bounds.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// A collider's solid in world space, with the exact tests the queries and the trigger pairs use.
// A capsule is the set of points within `radius` of its inner segment.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;    // box
    float radius = 0;       // sphere and capsule
    float halfSegment = 0;  // capsule: half the length of the inner segment
    int axis = 1;           // capsule: the local axis (0 x, 1 y, 2 z) the segment runs along

    void Segment(Vector3& a, Vector3& b) const;
    Bounds bounds() const;
    // Strictly inside (points on the surface are not).
    bool Contains(Vector3 p) const;
    // The point of the solid nearest to `p` (`p` itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    float DistanceTo(Vector3 p) const;

    // `direction` has unit length. A ray starting inside the solid does not hit it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;
    // A sphere of `sphereRadius` moved along `direction`; a start that already overlaps misses.
    bool SphereCast(Vector3 origin, float sphereRadius, Vector3 direction, float maxDistance, float& distance,
                    Vector3& point, Vector3& normal) const;
    bool OverlapsSphere(Vector3 c, float r) const;
    // Interpenetration; solids that only touch do not overlap.
    static bool Overlap(const ColliderShape& a, const ColliderShape& b);

    // How deep solids must sink into each other to count as overlapping: faces of neighbours
    // that merely touch do not.
    static constexpr float kContactSlop = 1e-5f;
    // A box whose axes are the world's: its bounds are the box itself.
    bool IsAlignedBox() const;
    // Overlap of two aligned boxes given by centres and half extents.
    static bool AlignedBoxesOverlap(Vector3 ca, Vector3 ha, Vector3 cb, Vector3 hb) {
        return std::fabs(ca.x - cb.x) - (ha.x + hb.x) < -kContactSlop &&
               std::fabs(ca.y - cb.y) - (ha.y + hb.y) < -kContactSlop &&
               std::fabs(ca.z - cb.z) - (ha.z + hb.z) < -kContactSlop;
    }
};
