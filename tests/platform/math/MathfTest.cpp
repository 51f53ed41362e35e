/*
 * Checks the float helpers of Mathf case by case, first rounding and conversion to int, then range
 * mapping, angles and interpolation, and last the damping spring. The early tests are plain input
 * and answer pairs, with EXPECT_EQ where the result must be exact and a tolerance where float
 * arithmetic rounds. The SmoothDamp tests also watch the velocity, which the caller owns and each
 * call reads and rewrites, so the starting value of `vel` is as much an input as the position.
 */
#include "platform/math/Mathf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Mathf, RoundingTiesGoToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    const Case cases[] = {{0.5f, 0}, {1.5f, 2},  {2.5f, 2},  {-2.5f, -2},  {-0.5f, 0}, {-1.5f, -2},
                          {3.5f, 4}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7.0f, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        // Rounding -0.5 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.v), float(c.expected)) << c.v;
    }
}

TEST(Mathf, IntegerConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
    // Bad input must not be undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // 1e20 lies far outside int, and a bare cast of it would be undefined, so the result has to
    // stop at the nearest end of the range.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
}

TEST(Mathf, RemapClampsThenInterpolatesAndTruncatesTowardZeroAsInteger) {
    struct Case {
        float v, a, b, from, to;
        int stored;
    };
    const Case cases[] = {
        {5, 0, 10, 0, 3, 1},      // 1.5 truncates down
        {15, 0, 10, 0, 3, 3},     // above the range clamps to `to`
        {-5, 0, 10, 0, 3, 0},     // below clamps to `from`
        {5, 0, 10, 0, -3, -1},    // -1.5 truncates toward zero, not down
        {2, 10, 0, 0, 100, 80},   // a reversed source range
        {9.99f, 0, 10, 0, 1, 0},  // never rounds up
    };
    for (const Case& c : cases) {
        // The cast is what drops the fraction. In the reversed case 2 lies (2 - 10) / (0 - 10) =
        // 0.8 of the way from 10 to 0, which gives 80.
        EXPECT_EQ(static_cast<int>(Mathf::Remap(c.v, c.a, c.b, c.from, c.to)), c.stored) << c.v;
    }
    EXPECT_FLOAT_EQ(Mathf::Remap(7, 4, 4, 2, 9), 2.0f);  // empty source range gives `from`
}

TEST(Mathf, AnglesWrapToTheShortWay) {
    // 10 - 350 is -340, and one full turn more makes it 20. An exact half turn comes out as +180,
    // also from 540, which is 180 plus a turn.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The result is not wrapped back: 350 plus half of the 20 degree difference stays 360 and does
    // not become 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step of 50 is more than the 20 degrees left, so the target comes back as it was passed, 10
    // and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(Mathf, InterpolationHelpersClamp) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
    // A range of no width would divide by zero; the answer is 0 wherever the value lies.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Repeat counts up from the multiple of 3 below the value, so -1 is 2 above -3. PingPong turns
    // round at 3, so 4 is one step back, at 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5, 1, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 1, 3), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfSmoothDamp, OneStepMatchesTheHandComputedSpring) {
    // st = 1, w = 2, x = 0.2, e = 1 / 1.22108; tmp = -2; vel = 4e; out = 10 - 12e.
    float vel = 0;
    float out = Mathf::SmoothDamp(0, 10, vel, 1, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(vel, 3.2757886f, 1e-5f);
}

TEST(MathfSmoothDamp, ChangeIsCappedByMaxSpeedTimesSmoothTime) {
    // The far target is pulled to 5 (maxSpeed·st): tmp = -1; vel = 2e; out = 5 - 6e.
    float vel = 0;
    float out = Mathf::SmoothDamp(0, 100, vel, 1, 5, 0.1f);
    // Half of the uncapped result above, as is the velocity: the spring is linear, and the
    // distance it sees falls from 10 to 5.
    EXPECT_NEAR(out, 0.0863170f, 1e-5f);
    EXPECT_NEAR(vel, 1.6378943f, 1e-5f);
}

TEST(MathfSmoothDamp, OvershootSnapsToTargetAndStops) {
    float vel = 100;
    // Unchecked, a speed of 100 would carry the value to about 8.2 in this one step. The velocity
    // must drop to 0 along with the snap, or the next call would start by shooting past again. The
    // second half mirrors this downward.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 1, vel, 1, Mathf::Infinity, 0.1f), 1);
    EXPECT_EQ(vel, 0);
    vel = -100;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5, 4, vel, 1, Mathf::Infinity, 0.1f), 4);
    EXPECT_EQ(vel, 0);
}

TEST(MathfSmoothDamp, ConvergesWithoutPassingTheTarget) {
    float x = 0, vel = 0;
    // 600 steps of 1/60 make 10 seconds, over 30 smooth times, with position and velocity carried
    // from call to call.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 3, vel, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, 3.0f);
    }
    EXPECT_NEAR(x, 3.0f, 1e-4f);
}

TEST(MathfSmoothDamp, TinySmoothTimeAndZeroStepStayFinite) {
    float vel = 0;
    float out = Mathf::SmoothDamp(0, 1, vel, 0, Mathf::Infinity, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_TRUE(std::isfinite(vel));
    vel = 2;
    // With no time passed nothing may move, and the velocity must survive, so that a frame of zero
    // length does not stop a motion under way.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 1, vel, 1, Mathf::Infinity, 0), 0);
    EXPECT_FLOAT_EQ(vel, 2);
}

TEST(MathfSmoothDampAngle, TakesTheShortWayAcrossZero) {
    float vel = 0, velPlain = 0;
    float out = Mathf::SmoothDampAngle(350, 10, vel, 1, Mathf::Infinity, 0.1f);
    // Same as damping towards 370: upward, not down through 180.
    EXPECT_FLOAT_EQ(out, Mathf::SmoothDamp(350, 370, velPlain, 1, Mathf::Infinity, 0.1f));
    EXPECT_GT(out, 350);
    EXPECT_GT(vel, 0);

    vel = 0;
    // The other direction: the short way from 10 to 350 is -20, so the value heads for -10 and
    // falls.
    EXPECT_LT(Mathf::SmoothDampAngle(10, 350, vel, 1, Mathf::Infinity, 0.1f), 10);
    EXPECT_LT(vel, 0);
}

}  // namespace
