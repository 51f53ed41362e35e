/*
 * Checks the geometry of boxes, spheres and capsules on bare shape values, with no scene or
 * engine. Small builders fill in the fields each kind needs. A table of named pairs drives the
 * overlap test, while rays and bounds have tests of their own. Many cases sit just on either side
 * of a limit, so their numbers matter more than their look.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/ColliderShape.hpp"

namespace {
ColliderShape Box(Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = c;
    s.halfExtents = half;
    s.rotation = q;
    return s;
}
ColliderShape Ball(Vector3 c, float r) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}
// Along x, segment from c.x − half to c.x + half.
ColliderShape Pill(Vector3 c, float r, float half) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = c;
    s.radius = r;
    s.halfSegment = half;
    // Axis 0 is x. The rounded ends add the radius, so the shape reaches half + r from its centre.
    s.axis = 0;
    return s;
}

struct OverlapCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    ColliderShape a, b;
    bool overlap;
};
class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};
}  // namespace

TEST_P(ShapeOverlap, BothOrdersAgree) {
    const OverlapCase& c = GetParam();
    // Mixed kinds such as box and ball must give the same answer whichever comes first.
    EXPECT_EQ(ColliderShape::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(ColliderShape::Overlap(c.b, c.a), c.overlap);
}

const Vector3 kHalf(0.5f, 0.5f, 0.5f);
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlap,
    ::testing::Values(OverlapCase{"boxes_overlapping", Box({0, 0, 0}, kHalf), Box({0.9f, 0, 0}, kHalf), true},
                      OverlapCase{"boxes_face_to_face", Box({0, 0, 0}, kHalf), Box({1, 0, 0}, kHalf), false},
                      OverlapCase{"boxes_apart", Box({0, 0, 0}, kHalf), Box({0, 1.2f, 0}, kHalf), false},
                      // Turned 45° the corner reaches 0.707 out: it pokes into a box at 1.1 but not one at 1.3.
                      OverlapCase{"box_corner_in", Box({0, 0, 0}, kHalf, Quaternion::Euler(0, 45, 0)),
                                  Box({1.1f, 0, 0}, kHalf), true},
                      OverlapCase{"box_corner_short", Box({0, 0, 0}, kHalf, Quaternion::Euler(0, 45, 0)),
                                  Box({1.3f, 0, 0}, kHalf), false},
                      OverlapCase{"box_edges_crossed", Box({0, 0, 0}, {2, 0.1f, 0.1f}, Quaternion::Euler(0, 0, 45)),
                                  Box({0, 0, 0.15f}, {0.1f, 2, 0.1f}), true},
                      OverlapCase{"ball_in_box_corner", Box({0, 0, 0}, kHalf), Ball({0.8f, 0.8f, 0}, 0.45f), true},
                      OverlapCase{"ball_off_box_corner", Box({0, 0, 0}, kHalf), Ball({0.8f, 0.8f, 0}, 0.4f), false},
                      OverlapCase{"ball_inside_box", Box({0, 0, 0}, {5, 5, 5}), Ball({1, 1, 1}, 0.1f), true},
                      OverlapCase{"balls", Ball({0, 0, 0}, 1), Ball({1.9f, 0, 0}, 1), true},
                      OverlapCase{"balls_apart", Ball({0, 0, 0}, 1), Ball({2.1f, 0, 0}, 1), false},
                      OverlapCase{"pill_end_and_ball", Pill({0, 0, 0}, 0.5f, 1), Ball({1.9f, 0, 0}, 0.5f), true},
                      OverlapCase{"pill_side_and_ball", Pill({0, 0, 0}, 0.5f, 1), Ball({0.5f, 1.1f, 0}, 0.5f), false},
                      OverlapCase{"pills_crossed", Pill({0, 0, 0}, 0.3f, 1), Pill({0, 0.5f, 0}, 0.3f, 1), true},
                      OverlapCase{"pills_stacked_apart", Pill({0, 0, 0}, 0.3f, 1), Pill({0, 0.7f, 0}, 0.3f, 1), false},
                      OverlapCase{"pill_through_box", Pill({0, 0, 0}, 0.1f, 5), Box({0, 0, 0}, kHalf), true},
                      OverlapCase{"pill_past_box_edge", Pill({0, 0.65f, 0}, 0.1f, 5), Box({0, 0, 0}, kHalf), false},
                      OverlapCase{"pill_touching_box_edge", Pill({0, 0.55f, 0}, 0.1f, 5), Box({0, 0, 0}, kHalf), true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Physics, CapsuleRayEntersThroughSideOrCap) {
    ColliderShape pill = Pill({0, 0, 0}, 0.5f, 1);
    float t = 0;
    Vector3 n;
    // The cap's tip is at x = -1.5, which is 3.5 from the start.
    ASSERT_TRUE(pill.Raycast({-5, 0, 0}, {1, 0, 0}, 100, t, n));
    EXPECT_NEAR(t, 3.5f, 1e-4f);
    EXPECT_EQ(n, Vector3(-1, 0, 0));
    // x = 0.5 lies within the segment, so the ray meets the straight side at y = 0.5.
    ASSERT_TRUE(pill.Raycast({0.5f, 5, 0}, {0, -1, 0}, 100, t, n));
    EXPECT_NEAR(t, 4.5f, 1e-4f);
    EXPECT_EQ(n, Vector3(0, 1, 0));
    EXPECT_FALSE(pill.Raycast({0, 0.2f, 0}, {0, 1, 0}, 100, t, n));  // starts inside
    // Passes 0.6 from the axis, outside the radius of 0.5.
    EXPECT_FALSE(pill.Raycast({-5, 0.6f, 0}, {1, 0, 0}, 100, t, n));
    // The hit is 3.5 away, beyond the limit of 3.
    EXPECT_FALSE(pill.Raycast({-5, 0, 0}, {1, 0, 0}, 3, t, n));  // too short
}

TEST(Physics, BoundsCoverTurnedShapes) {
    Bounds b = Box({1, 0, 0}, kHalf, Quaternion::Euler(0, 45, 0)).bounds();
    // Turned 45 degrees about y, the half width is 0.5 × (cos 45 + sin 45), or about 0.707; the
    // height is unchanged.
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    Bounds p = Pill({0, 0, 0}, 0.5f, 1).bounds();
    // Along its axis the capsule reaches 1 + 0.5; across it just the radius.
    EXPECT_EQ(p.extents, Vector3(1.5f, 0.5f, 0.5f));
}
