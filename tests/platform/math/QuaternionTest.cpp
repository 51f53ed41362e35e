/*
 * Pins down the conventions of Quaternion by turning known vectors and comparing where they land,
 * and by comparing whole rotations with ==. That operator accepts a small difference and treats q
 * and -q as equal, so the tests speak of rotations and not of components; the last test fixes how
 * fine it is. Vectors go through ExpectNear instead. The cases cover Euler order and read-back,
 * look rotations, interpolation and the axis and angle helpers, with their degenerate inputs.
 */
#include "platform/math/Quaternion.hpp"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT and not ASSERT, so one failure reports each axis that is off, with both vectors
// printed in full.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    struct Case {
        Vector3 euler, v, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // x before y: y cannot move straight down
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // z before y: up → left → forward
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z before x: right → up → forward
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.v, c.expected);
    // The same order as a product: the rightmost factor acts on the vector first, so Z stands last
    // and Y first.
    EXPECT_EQ(Quaternion::Euler(30, 40, 50),
              Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50));
}

TEST(QuaternionEuler, ReadsBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Each x here is within 90 degrees of level (300 is -60), where the angles read back as the
    // same triple, only wrapped: 365 becomes 5 and 720 becomes 0. An x past the pole would come
    // back as another triple for the same rotation.
    const Case cases[] = {
        {{30, 40, 50}, {30, 40, 50}}, {{10, 200, 300}, {10, 200, 300}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},       {{300, 720, 365}, {300, 0, 5}},   {{89, 10, 20}, {89, 10, 20}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in;
            EXPECT_LT(e[i], 360.0f) << c.in;
        }
        // Angles near 0 may come back as 359.99…: compare on the circle.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0, 2e-3f) << c.in << " -> " << e;
    }
}

TEST(QuaternionEuler, RoundTripsAnyRotationIncludingStraightUpAndDown) {
    // Compared as rotations, because the angles themselves need not return: {120, 30, 40} is the
    // same turn as {60, 210, 220}. At a pitch of ±90 yaw and roll share one axis, so only their
    // combination counts, and {90, 45, 45} equals {90, 0, 0}.
    const Vector3 inputs[] = {{120, 30, 40}, {90, 30, 0}, {-90, 10, 25}, {90, 45, 45}, {200, 100, -70}};
    for (Vector3 in : inputs) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        EXPECT_EQ(Quaternion::Euler(e), q) << in << " -> " << e;
    }
    // A pitch just below zero wraps to just under 360 and must not round up to 360 itself.
    Vector3 e = Quaternion::Euler(-0.001f, 0, 0).eulerAngles();
    EXPECT_LT(e.x, 360.0f);
}

TEST(QuaternionLookRotation, MapsForwardAndKeepsUpUpward) {
    Vector3 dir(1, 2, 3);
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir.normalized());
    Vector3 up = q * Vector3::up();
    // Up must be square to the direction. It cannot be world up here, since the direction climbs,
    // so the next check asks only that it leans upward.
    EXPECT_NEAR(Vector3::Dot(up, dir), 0, 1e-5f);
    EXPECT_GT(up.y, 0);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0, 1e-5f);  // no roll

    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::back()) * Vector3::right(), Vector3::left());
    // The second argument picks the roll: with forward unchanged, local up turns to world right.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    Quaternion q = Quaternion::LookRotation(Vector3::zero());
    // Compared by component, since == would also accept the negated quaternion or one slightly
    // off.
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    EXPECT_EQ(q.w, 1);
    // Forward along up: forward is still honoured.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::down(), Vector3::down()) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionSlerp, ClampsTAndTakesTheShorterArc) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 270, 0);  // the short way is −90
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, -45, 0));
    // The negated quaternion is the same rotation, but its dot product with `a` has the other
    // sign. b.w is cos 135°, below zero, so `b` needs a flip to reach the short arc and `negB`
    // does not; both must end at -45.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, -45, 0));
    // t is clamped to 0..1, so 2 gives `b` and -1 gives `a`. The unclamped form goes on past the
    // end: twice 10 degrees is 20.
    EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1), a);
    EXPECT_EQ(Quaternion::Lerp(a, b, 2), b);
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 10, 0), 2), Quaternion::Euler(0, 20, 0));
}

TEST(Quaternion, AnglesAxesAndInverse) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // The axis need not have unit length, and one of zero length gives no turn at all.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3(0, 2, 2)) * Vector3::right(),
               Vector3(0, 1, 1).normalized());
    // Opposite vectors leave the turning axis open, as any axis square to them will do, so only
    // the landing point is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));
    // A limit of 300 exceeds the 90 degrees between the two, and the step ends on the target
    // without passing it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 300),
              Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, EqualityIsByRotationWithinDotThreshold) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The dot product works on half the angle: 0.05 degrees gives 1 - cos 0.025° and still counts
    // as equal, while 0.5 degrees does not. The quaternion EXPECT_EQ checks in this file can
    // therefore miss errors of a few hundredths of a degree.
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation
    EXPECT_EQ(q, q * Quaternion::Euler(0, 0.05f, 0));  // 1 − dot ≈ 1e-7
    EXPECT_NE(q, q * Quaternion::Euler(0, 0.5f, 0));   // 1 − dot ≈ 1e-5
}

}  // namespace
