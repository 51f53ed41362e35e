/*
 * Answers bounds, closest-point, ray, sphere-cast and overlap queries for world-space boxes,
 * spheres and capsules. Box queries mostly turn the point or ray into the box's own frame, where
 * the faces line up with the axes; a rotation keeps lengths, so distances found there hold in the
 * world too. Capsule queries reduce to the inner segment plus a radius. The casts first rule out a
 * start inside the solid, which the ray helpers rely on, and Overlap picks its test from the two
 * kinds.
 */
#include "platform/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr float kContactSlop = ColliderShape::kContactSlop;

Vector3 Axis(Quaternion q, int i) {
    return q * (i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()));
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A capsule with no inner length has a equal to b; returning here avoids dividing by zero.
    if (len2 <= 0.0f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (closest points of the two).
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    // Points are p1 + d1 * s and p2 + d2 * t with s and t in 0..1. Segments shorter than eps
    // squared length are treated as points, which keeps a and e out of the divisions when they are
    // near zero.
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // denom is zero for parallel segments, where no single s is best; starting from 0
            // still works because t is solved from it next.
            s = denom != 0.0f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When the best t lies past an end, it is pinned there and s is solved again for that
            // end point; keeping the old s could overstate the distance.
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Entry distance of a ray into a sphere; the origin must be outside.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    // With d of unit length the quadratic's leading term is 1, so b and cc suffice and t is a
    // distance.
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    // Outside the sphere and heading away from its center.
    if (cc > 0.0f && b > 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // Takes the nearer root. Origin 5 in front of the center with radius 1: b is -5, cc is 24,
    // disc is 1 and t is 4. Rounding at the surface may give a slightly negative root, hence the
    // floor of 0.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Entry into the solid made of the points within r of segment ab: the union of the side of the
// cylinder and the two end spheres, so the first entry is the least of the parts' entries.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float& t) {
    bool hit = false;
    float best = Mathf::Infinity, part = 0;
    if (RaySphere(o, d, a, r, part) && part < best) best = part, hit = true;
    if (RaySphere(o, d, b, r, part) && part < best) best = part, hit = true;
    Vector3 ba = b - a, oa = o - a;
    float baba = ba.sqrMagnitude();
    // A segment without length has no side; the end spheres already cover it.
    if (baba > 1e-12f) {
        float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa), rdoa = Vector3::Dot(d, oa);
        // All terms are scaled by baba, the squared length, so ba needs no normalizing. qa drops
        // to zero when the ray runs parallel to the axis, and then only an end sphere can be
        // entered first.
        float qa = baba - bard * bard;
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oa.sqrMagnitude() - baoa * baoa - r * r * baba;
        float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0.0f) {
            float side = (-qb - std::sqrt(h)) / qa;
            float y = baoa + side * bard;
            // y is the hit's place along the axis times the squared length, so 0..baba is the
            // stretch between the ends. Beyond it the infinite cylinder is not part of the
            // capsule.
            if (side >= 0.0f && y >= 0.0f && y <= baba && side < best) best = side, hit = true;
        }
    }
    if (hit) t = best;
    return hit;
}

// Slab test in the box's frame; `entryAxis` is the axis of the face the ray enters through.
bool RayBoxLocal(Vector3 o, Vector3 d, Vector3 e, float& t, int& entryAxis) {
    // Starting tmin at 0 rejects boxes behind the origin, as their tmax ends up negative.
    float tmin = 0.0f, tmax = Mathf::Infinity;
    entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = o[i], di = d[i], ei = e[i];
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // the slab, otherwise the slab sets no limit.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -ei || oi > ei) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-ei - oi) * inv, t2 = (ei - oi) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // entryAxis stays -1 if no face is crossed at a positive distance; Raycast checks for that
        // when it picks the normal.
        if (t1 > tmin) tmin = t1, entryAxis = i;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

bool BoxOverlapsSegment(const ColliderShape& box, Vector3 a, Vector3 b, float r) {
    // Distance to a convex solid is convex along the segment: a golden-section search finds its least.
    auto dist = [&](float s) { return box.DistanceTo(a + (b - a) * s); };
    float lo = 0, hi = 1;
    // With this ratio one of the two probes can be reused after each cut, so a round costs one
    // distance. The interval shrinks to 0.618 of its length each time and gets below 1e-6 in about
    // 29 rounds, within the limit of 40.
    constexpr float g = 0.618033988f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = dist(x1), f2 = dist(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - g * (hi - lo), f1 = dist(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + g * (hi - lo), f2 = dist(x2);
        }
    }
    // The search only approaches the ends, so both are measured outright.
    float best = std::min({f1, f2, dist(0.0f), dist(1.0f)});
    return best < r - kContactSlop;
}

// Looks at the vector part only, so identity passes with w of either sign. A quarter turn fails
// even though such a box is still aligned, and takes the general path.
bool Unturned(Quaternion q) { return std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) < 1e-7f; }

bool BoxesOverlap(const ColliderShape& A, const ColliderShape& B) {
    // The common case of the board: both axis-aligned, so the boxes are their bounds.
    if (Unturned(A.rotation) && Unturned(B.rotation))
        return ColliderShape::AlignedBoxesOverlap(A.center, A.halfExtents, B.center, B.halfExtents);
    // Separating-axis test: two boxes are apart exactly if their projections are apart on one of
    // 15 axes, the three face normals of each box and the nine cross products of their edges.
    Vector3 a[3] = {Axis(A.rotation, 0), Axis(A.rotation, 1), Axis(A.rotation, 2)};
    Vector3 b[3] = {Axis(B.rotation, 0), Axis(B.rotation, 1), Axis(B.rotation, 2)};
    const Vector3& ea = A.halfExtents;
    const Vector3& eb = B.halfExtents;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a[i], b[j]);
            // The small addition keeps rounding on nearly parallel edges from reporting a false
            // gap.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 d = B.center - A.center;
    float t[3] = {Vector3::Dot(d, a[0]), Vector3::Dot(d, a[1]), Vector3::Dot(d, a[2])};
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        // Unit cubes exactly one apart give 1 >= 0.5 + 0.5 less the slop, so mere contact counts
        // as separate.
        if (std::fabs(t[i]) >= ra + rb - kContactSlop) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        // t is held in A's axes, so this dots it with B's axis j written in the same axes.
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + rb - kContactSlop) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Parallel edges give no axis; the others are not unit length, so the slop scales.
            float len = std::sqrt(std::max(0.0f, 1.0f - R[i][j] * R[i][j]));
            if (len < 1e-3f) continue;
            // In A's axes the cross product of a[i] and b[j] has no part along i, so only the
            // extents i1 and i2 count; the same holds for j in B.
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float sep = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (sep >= ra + rb - kContactSlop * len) return false;
        }
    }
    return true;
}
}  // namespace

void ColliderShape::Segment(Vector3& a, Vector3& b) const {
    Vector3 dir = Axis(rotation, axis) * halfSegment;
    a = center - dir;
    b = center + dir;
}

Bounds ColliderShape::bounds() const {
    Vector3 ext;
    switch (kind) {
        case Kind::Box: {
            if (Unturned(rotation)) {
                ext = halfExtents;
                break;
            }
            // Each world axis gets the sum of the three half extents weighted by how far their
            // axes lean on it. Half extents of 1 turned 45 degrees about y reach 0.707 + 0.707,
            // about 1.414, in x and z.
            Vector3 ax[3] = {Axis(rotation, 0), Axis(rotation, 1), Axis(rotation, 2)};
            for (int i = 0; i < 3; ++i)
                ext[i] = std::fabs(ax[0][i]) * halfExtents.x + std::fabs(ax[1][i]) * halfExtents.y +
                         std::fabs(ax[2][i]) * halfExtents.z;
            break;
        }
        case Kind::Sphere: ext = Vector3(radius, radius, radius); break;
        case Kind::Capsule: {
            Vector3 dir = Axis(rotation, axis) * halfSegment;
            ext = Vector3(std::fabs(dir.x) + radius, std::fabs(dir.y) + radius, std::fabs(dir.z) + radius);
            break;
        }
    }
    // Bounds is given the full size, hence the doubling.
    return Bounds(center, ext * 2.0f);
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    switch (kind) {
        case Kind::Box: {
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 local = inv * (p - center);
            // Clamping in the box's frame leaves an inside point where it is and moves an outside
            // one to the nearest face, edge or corner.
            Vector3 clamped = Vector3::Min(Vector3::Max(local, -halfExtents), halfExtents);
            return center + rotation * clamped;
        }
        case Kind::Sphere: {
            Vector3 d = p - center;
            float len = d.magnitude();
            // Returning p up to the radius also covers p at the center, where len is 0 and the
            // division would fail.
            return len <= radius ? p : center + d * (radius / len);
        }
        case Kind::Capsule: {
            Vector3 a, b;
            Segment(a, b);
            Vector3 q = ClosestOnSegment(p, a, b);
            Vector3 d = p - q;
            float len = d.magnitude();
            return len <= radius ? p : q + d * (radius / len);
        }
    }
    return p;
}

float ColliderShape::DistanceTo(Vector3 p) const { return (p - ClosestPoint(p)).magnitude(); }

// The strict comparisons mean that a solid with a zero radius or a zero half extent contains
// nothing.
bool ColliderShape::Contains(Vector3 p) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (p - center);
            return std::fabs(local.x) < halfExtents.x && std::fabs(local.y) < halfExtents.y &&
                   std::fabs(local.z) < halfExtents.z;
        }
        case Kind::Sphere: return (p - center).sqrMagnitude() < radius * radius;
        case Kind::Capsule: {
            Vector3 a, b;
            Segment(a, b);
            return (p - ClosestOnSegment(p, a, b)).sqrMagnitude() < radius * radius;
        }
    }
    return false;
}

// distance and normal are written only on a hit. A hit exactly at maxDistance still counts.
bool ColliderShape::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) const {
    if (Contains(o)) return false;
    float t = 0;
    switch (kind) {
        case Kind::Box: {
            Quaternion inv = Quaternion::Inverse(rotation);
            int entryAxis = -1;
            Vector3 lo = inv * (o - center), ld = inv * d;
            if (!RayBoxLocal(lo, ld, halfExtents, t, entryAxis) || t > maxDistance) return false;
            Vector3 n;
            // The face entered looks against the ray: moving towards +x enters through the -x
            // face, so its normal is -1 on x.
            if (entryAxis >= 0) n[entryAxis] = ld[entryAxis] > 0 ? -1.0f : 1.0f;
            else n = (lo).normalized();  // starts on the surface
            normal = rotation * n;
            break;
        }
        case Kind::Sphere:
            if (!RaySphere(o, d, center, radius, t) || t > maxDistance) return false;
            normal = (o + d * t - center).normalized();
            break;
        case Kind::Capsule: {
            Vector3 a, b;
            Segment(a, b);
            if (!RayCapsule(o, d, a, b, radius, t) || t > maxDistance) return false;
            Vector3 p = o + d * t;
            // On both the side and the caps the normal points away from the nearest point of the
            // inner segment.
            normal = (p - ClosestOnSegment(p, a, b)).normalized();
            break;
        }
    }
    distance = t;
    return true;
}

// Growing the solid by r lets the moving sphere be treated as a ray from its center. A sphere of
// radius 0.5 starting 5 from the center of one of radius 1 travels 5 - 1.5 = 3.5.
bool ColliderShape::SphereCast(Vector3 o, float r, Vector3 d, float maxDistance, float& distance, Vector3& point,
                               Vector3& normal) const {
    if (OverlapsSphere(o, r)) return false;
    float t = 0;
    bool hit = false;
    switch (kind) {
        case Kind::Sphere: hit = RaySphere(o, d, center, radius + r, t); break;
        case Kind::Capsule: {
            Vector3 a, b;
            Segment(a, b);
            hit = RayCapsule(o, d, a, b, radius + r, t);
            break;
        }
        case Kind::Box: {
            // The box grown by r is the union of three boxes (each grown along one axis) and the
            // twelve edge capsules; the first entry is the least of theirs.
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 lo = inv * (o - center), ld = inv * d;
            float best = Mathf::Infinity, part = 0;
            int axisHit = 0;
            for (int i = 0; i < 3; ++i) {
                Vector3 e = halfExtents;
                e[i] += r;
                if (RayBoxLocal(lo, ld, e, part, axisHit) && part < best) best = part;
            }
            const Vector3& h = halfExtents;
            for (int i = 0; i < 3; ++i) {
                int j = (i + 1) % 3, k = (i + 2) % 3;
                for (int sj = -1; sj <= 1; sj += 2)
                    for (int sk = -1; sk <= 1; sk += 2) {
                        // The edge runs along axis i, and the signs sj and sk choose which of the
                        // four parallel edges it is. The capsules round off the edges and corners
                        // that the three grown boxes leave out.
                        Vector3 a, b;
                        a[i] = -h[i], b[i] = h[i];
                        a[j] = b[j] = sj * h[j];
                        a[k] = b[k] = sk * h[k];
                        if (RayCapsule(lo, ld, a, b, r, part) && part < best) best = part;
                    }
            }
            hit = best < Mathf::Infinity;
            t = best;
            break;
        }
    }
    if (!hit || t > maxDistance) return false;
    // c is the moving sphere's center at contact; the contact point is taken on the solid itself,
    // not on the grown one.
    Vector3 c = o + d * t;
    point = ClosestPoint(c);
    Vector3 n = c - point;
    // If the center lies on the surface, as with a radius of zero, there is no offset to
    // normalize, so the normal faces back along the motion.
    normal = n.sqrMagnitude() > 1e-12f ? n.normalized() : -d;
    distance = t;
    return true;
}

bool ColliderShape::OverlapsSphere(Vector3 c, float r) const {
    // Needed for small spheres: inside the solid the distance is about 0, which is not below r
    // less the slop once r is no larger than the slop.
    if (Contains(c)) return true;
    return DistanceTo(c) < r - kContactSlop;
}

bool ColliderShape::IsAlignedBox() const { return kind == Kind::Box && Unturned(rotation); }

bool ColliderShape::Overlap(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
    if (a.kind == Kind::Sphere) return b.OverlapsSphere(a.center, a.radius);
    if (b.kind == Kind::Sphere) return a.OverlapsSphere(b.center, b.radius);
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
        Vector3 a0, a1, b0, b1;
        a.Segment(a0, a1);
        b.Segment(b0, b1);
        float r = a.radius + b.radius - kContactSlop;
        // Without the sign check a negative r would turn positive when squared and could report an
        // overlap.
        return r > 0 && SegmentSegmentDistanceSq(a0, a1, b0, b1) < r * r;
    }
    // Only a box with a capsule is left here, in either order.
    const ColliderShape& box = a.kind == Kind::Box ? a : b;
    const ColliderShape& capsule = a.kind == Kind::Box ? b : a;
    Vector3 s0, s1;
    capsule.Segment(s0, s1);
    return BoxOverlapsSegment(box, s0, s1, capsule.radius);
}
