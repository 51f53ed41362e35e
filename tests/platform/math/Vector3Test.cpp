/*
 * Pins down the numeric behaviour of the vector types with small hand-checkable inputs: zero
 * thresholds, tolerant equality, conversions, angle signs, projections, turning and damped motion.
 * Most tests build literal vectors, call one operation and compare the result. Vector comparisons
 * through EXPECT_EQ use the types' own tolerant ==, so the equality test underpins most of the
 * others. The damping tests also follow the velocity argument, which the call reads and rewrites.
 */
#include "platform/math/Vector3.hpp"

#include <gtest/gtest.h>

#include "platform/math/Vector2.hpp"
#include "platform/math/Vector4.hpp"

namespace {

TEST(Vector3, NormaliseGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        float length;
        bool zero;
    };
    // The middle lengths bracket the cut-off: 9e-6 must still collapse to zero and 1.1e-5 must
    // already give a unit vector.
    const Case cases[] = {{1e-6f, true}, {9e-6f, true}, {1.1e-5f, false}, {3, false}};
    for (const Case& c : cases) {
        Vector3 n = Vector3(0, c.length, 0).normalized();
        if (c.zero) {
            EXPECT_EQ(n.x, 0);
            EXPECT_EQ(n.y, 0);
            EXPECT_EQ(n.z, 0);
        } else {
            EXPECT_FLOAT_EQ(n.y, 1) << c.length;
        }
        // The two-component type has to switch at the same lengths.
        Vector2 n2 = Vector2(c.length, 0).normalized();
        EXPECT_FLOAT_EQ(n2.x, c.zero ? 0.0f : 1.0f) << c.length;
    }
    Vector3 v(3, 4, 0);
    // Normalize changes the vector in place, unlike normalized() above. The length is 5, so x
    // becomes 3 / 5.
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
}

TEST(Vector3, EqualityUsesTheSquaredLengthOfTheDifference) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == a + Vector3(9e-6f, 0, 0));     // 8.1e-11 < 1e-10
    EXPECT_FALSE(a == a + Vector3(1.1e-5f, 0, 0));  // 1.21e-10
    // The threshold is on the whole difference, not per component.
    EXPECT_FALSE(a == a + Vector3(8e-6f, 8e-6f, 0));  // 1.28e-10
    EXPECT_TRUE(a != a + Vector3(0, 0, 1e-4f));
    // Near 2 floats lie about 2.4e-7 apart, so the added 9e-6 survives rounding closely enough to
    // stay on its side of the limit.
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 9e-6f));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2 + 1.1e-5f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + 9e-6f));
}

TEST(Vector3, ConvertsToAndFromVector2) {
    // Going down to two components drops z; coming back fills it with 0.
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
}

TEST(Vector3, LeftHandedCrossAndSignedAngles) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // The sign depends on the axis: about up, a turn from forward to right is positive and one to
    // left negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180);
    // A zero vector has no direction, so the angle is defined as 0 instead of coming out as NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
}

TEST(Vector3, ProjectionsReflectionAndClamping) {
    // The dot product is 15 and the squared length 25, so the result is 0.6 of (0, 5, 0).
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0));
    // Projecting on a zero vector must not divide by its zero length.
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up()), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 4), Vector3(0, 0, 4));
    // The 3 left is less than the step of 4, so the move ends on the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 3), 4), Vector3(0, 0, 3));
    // The factor is clamped to 1, otherwise this would give (2, 2, 2).
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2), Vector3::one());
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 2, -1)), Vector3(2, 4, -3));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    Vector3 mid = Vector3::Slerp(Vector3::right() * 2, Vector3::forward() * 4, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45, 1e-3f);
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2), Vector3::forward());
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), -1), Vector3::right());
    // Opposite directions: any half-way perpendicular is right, but it must be one.
    Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0, 1e-5f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
    // The turn needed is 90 degrees but is capped at 45. The length heads from 1 to 3 and is
    // capped at a change of 1, giving 2.
    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, Mathf::PI / 4, 1);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 45, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 2, 1e-5f);
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), Mathf::PI, 0), Vector3::right());
}

TEST(Vector3SmoothDamp, ChangeIsClampedByLengthNotPerComponent) {
    // Target 50 away along (0.6, 0.8): the change is cut to length 5 along that line, so the step
    // equals the scalar one (5 - 6e) in that direction.
    Vector3 vel;
    Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(30, 40, 0), vel, 1, 5, 0.1f);
    // With e near 0.81895, 5 - 6e is 0.0863 and the new speed 2e is 1.6379; both are split 0.6 to
    // 0.8 between x and y.
    EXPECT_NEAR(out.x, 0.0863170f * 0.6f, 1e-5f);
    EXPECT_NEAR(out.y, 0.0863170f * 0.8f, 1e-5f);
    EXPECT_NEAR(vel.x, 1.6378943f * 0.6f, 1e-5f);
    EXPECT_NEAR(vel.y, 1.6378943f * 0.8f, 1e-5f);

    Vector2 vel2;
    Vector2 out2 = Vector2::SmoothDamp(Vector2::zero(), Vector2(30, 40), vel2, 1, 5, 0.1f);
    EXPECT_NEAR(out2.y, 0.0863170f * 0.8f, 1e-5f);
}

TEST(Vector3SmoothDamp, OvershootAlongTheLineSnapsAndStops) {
    // At speed 100 a step of 0.1 would carry far past a target 1 away, so the result is the target
    // itself and the velocity is cleared.
    Vector3 vel(0, 0, 100);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero(), Vector3(0, 0, 1), vel, 1, Mathf::Infinity, 0.1f), Vector3(0, 0, 1));
    EXPECT_EQ(vel, Vector3::zero());

    // A sideways velocity does not pass the target along the line, so no snap.
    vel = Vector3(100, 0, 0);
    Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(0, 0, 1), vel, 1, Mathf::Infinity, 0.1f);
    EXPECT_GT(out.x, 1);
}

TEST(Vector3SmoothDamp, MatchesScalarFormOnOneAxis) {
    // Both forms must start at rest, so this relies on a default vector being zero.
    Vector3 vel;
    float scalarVel = 0;
    Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(10, 0, 0), vel, 1, Mathf::Infinity, 0.1f);
    float scalar = Mathf::SmoothDamp(0, 10, scalarVel, 1, Mathf::Infinity, 0.1f);
    EXPECT_FLOAT_EQ(out.x, scalar);
    EXPECT_FLOAT_EQ(vel.x, scalarVel);
}

}  // namespace
