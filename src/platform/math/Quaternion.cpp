/*
 * Creates rotations from Euler angles, an axis, or directions, blends between them, and converts
 * them back to angles. LookRotation builds an orthonormal basis and hands it to FromBasis, or
 * falls back to FromToRotation when the roll is undefined. The clamped blends limit t and defer to
 * the unclamped ones, and RotateTowards turns a step in degrees into such a t using Angle. Results
 * are normalised wherever rounding or blending could change their length, and degenerate
 * directions give the identity.
 */
#include "platform/math/Quaternion.hpp"

#include <ostream>

namespace {

float WrapDegrees(float deg) {
    // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the next step.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

// From an orthonormal basis given as matrix columns.
Quaternion FromBasis(Vector3 X, Vector3 Y, Vector3 Z) {
    float m00 = X.x, m10 = X.y, m20 = X.z;
    float m01 = Y.x, m11 = Y.y, m21 = Y.z;
    float m02 = Z.x, m12 = Z.y, m22 = Z.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term so the square root never sees a tiny argument.
    if (trace > 0.0f) {
        // For a rotation matrix trace + 1 is 4w², so s is 4|w| and the off-diagonal differences
        // divide down to x, y and z. The identity has trace 3, giving s = 4 and w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4|x|. A half-turn about X has diagonal (1, -1, -1), so s = 4 and x = 1, where
        // the first branch would divide by zero. The next two branches do the same for y and z.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Quaternions store half the angle, because rotating a vector applies the quaternion on both
    // sides.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first, so reordering this product changes the Euler convention
    // that eulerAngles inverts.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 Z = forward.normalized();
    if (Z.sqrMagnitude() == 0.0f) return identity();
    // The order of the cross product sets the handedness: up +Y and forward +Z give +X.
    Vector3 X = Vector3::Cross(up, Z).normalized();
    // Up along forward (or zero) leaves the roll open: take the shortest turn from +Z instead.
    if (X.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), Z);
    // Recomputed from the other two axes, so the given up need not be perpendicular to forward. It
    // is already unit length.
    Vector3 Y = Vector3::Cross(Z, X);
    return FromBasis(X, Y, Z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    // Directions within about 0.08 degrees count as the same.
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite vectors both the cross product and 1 + d vanish, leaving nothing to normalise.
    if (d <= -1.0f + 1e-6f) {
        // Any half-turn about an axis perpendicular to `from` will do.
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        // The first cross product vanishes when `from` lies along X, so another axis is needed.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up());
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The parts are sin θ and 1 + cos θ, which share the factor 2·cos(θ/2); normalising removes it
    // and leaves the half-angle form without trigonometry. At 90 degrees both are 1 and become
    // 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // A negative dot product means the long way round. Negating b keeps its rotation and selects
    // the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly parallel: sin θ is too small to divide by, and a straight blend is exact enough.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    // The weights keep the turning speed constant in t. For θ = 60 degrees and t = 0.5 both are
    // about 0.577.
    float ka = std::sin((1.0f - t) * theta) / s;
    float kb = std::sin(t * theta) / s;
    return Normalize({a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    // Cheaper than Slerp and on the same arc, but the turning speed varies slightly with t.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle. Its absolute value treats q and -q alike,
    // and the cap keeps rounding from pushing acos out of its domain.
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees report 0, which makes RotateTowards snap to its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix terms of R = Ry·Rx·Rz, where r12 = −sin x.
    float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    // x comes out within ±90 degrees before wrapping, so a pitch of -30 is returned as 330.
    float ex = std::asin(Mathf::Clamp(-r12, -1.0f, 1.0f));
    float ey, ez;
    // Near ±90 degrees of x, the four terms used here shrink towards zero and atan2 would return
    // noise.
    if (std::fabs(r12) < 0.999999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Keeps the angle within [0, 180]: w = -0.7071 would read as 270 degrees, and flipped it is 90
    // about the opposite axis.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // s is the length of the vector part. With almost no rotation the axis is undefined, so a
    // fixed unit axis stands in.
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
