/*
 * Checks the seeded generator: the bounds of its ranges, the repeatability of its sequence, and
 * the shapes built from it. Each generator holds its own state and every draw moves it on, so two
 * of them agree only while they start from one seed and make the same calls in the same order. The
 * last test applies this to the shared generator that the static calls use.
 */
#include "platform/math/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/time/Engine.hpp"

namespace {

TEST(Random, IntRangeExcludesItsMaximumAndIsEven) {
    Random rng(42);
    int counts[6] = {};
    for (int i = 0; i < 6000; ++i) {
        int v = rng.NextInt(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // The asserts above keep the index in 0..5, as v runs from -2 to 3.
        ++counts[v + 2];
    }
    for (int c : counts) {
        // 6000 draws over 6 values average 1000 each; 150 either way is about five standard
        // deviations, and the fixed seed makes the counts repeat.
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
}

TEST(Random, IntRangeEdgeBounds) {
    Random rng(3);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(rng.NextInt(5, 5), 5);
        ASSERT_EQ(rng.NextInt(7, 8), 7);
        // Reversed bounds keep their roles: min can appear, max cannot.
        int r = rng.NextInt(3, 0);
        ASSERT_GT(r, 0);
        ASSERT_LE(r, 3);
        // The width of this range is 2^32 - 1, too large for int.
        rng.NextInt(INT_MIN, INT_MAX);  // must not overflow
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random rng(9);
    for (int i = 0; i < 5000; ++i) {
        float v = rng.NextFloat(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        float r = rng.NextFloat(2, -2);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 2);
        float u = rng.NextValue();
        ASSERT_GE(u, 0);
        ASSERT_LE(u, 1);
    }
    // Equal ends must give that very value, with no rounding on the way.
    EXPECT_EQ(rng.NextFloat(0.7f, 0.7f), 0.7f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t va = a.NextUInt();
        ASSERT_EQ(va, b.NextUInt());
        // One differing draw is enough, since two seeds may agree on single values.
        differs |= va != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // Seeding again must discard the 100 draws already made and match a new generator.
    a.Seed(1234);
    Random fresh(1234);
    EXPECT_EQ(a.NextInt(0, 1000000), fresh.NextInt(0, 1000000));
}

TEST(Random, SequenceIsPinnedAcrossPlatforms) {
    // Saves and replays depend on these exact numbers; a change here breaks determinism.
    Random rng(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 4; ++i) got.push_back(rng.NextUInt());
    const std::vector<uint32_t> expected = {2442144158u, 3238099751u, 3819917871u, 2104621829u};
    EXPECT_EQ(got, expected);
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
    Random rng(5);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(rng.NextInsideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(rng.NextInsideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(rng.NextOnUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = rng.NextRotation();
        // A rotation must have unit length, so its dot product with itself is 1.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Random, SharedGeneratorIsTheEnginesSeededFromItsOptionsAndFollowsInitState) {
    Engine engine(EngineOptions{.seed = 77, .installSystems = false});
    EXPECT_EQ(&Random::Shared(), &engine.random());
    Random same(77);
    // `same` repeats each static call in step; an extra or reordered draw on either side would
    // break the checks that follow.
    EXPECT_EQ(Random::Range(0, 1000), same.NextInt(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 10.0f), same.NextFloat(0, 10));
    EXPECT_EQ(Random::value(), same.NextValue());

    Random::InitState(5);
    Random five(5);
    EXPECT_EQ(Random::Range(0, 1000), five.NextInt(0, 1000));
}

}  // namespace
