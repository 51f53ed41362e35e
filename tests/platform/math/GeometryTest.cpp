/*
 * Checks rays, planes and axis-aligned boxes with hand-computed positions, including the value a
 * failed raycast leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.hpp"
#include "platform/math/Plane.hpp"
#include "platform/math/Ray.hpp"

namespace {

TEST(Ray, DirectionIsNormalised) {
    Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.GetPoint(3), Vector3(1, 0, 3));
}

TEST(Plane, RaycastReportsHitsAheadOnly) {
    Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 4, 5)), 3);
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), enter));
    // The plane is 4 below the origin and the normalised direction falls 1/√2 per unit, so the
    // distance is 4√2.
    EXPECT_NEAR(enter, 4 * std::sqrt(2.0f), 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
    // A miss still overwrites enter: a plane behind the ray gives the negative distance, a
    // parallel ray gives 0.
    EXPECT_FLOAT_EQ(enter, -4);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
    EXPECT_EQ(enter, 0);
}

TEST(Bounds, ContainsIncludesTheFacesAndEncapsulateGrows) {
    Bounds b(Vector3(1, 1, 1), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    EXPECT_EQ(b.max(), Vector3(2, 3, 4));
    EXPECT_TRUE(b.Contains(Vector3(2, 3, 4)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 0, 0)));
    b.Encapsulate(Vector3(-4, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-4, -1, -2));
    EXPECT_EQ(b.max(), Vector3(2, 3, 4));
    EXPECT_EQ(b.size(), Vector3(6, 4, 6));
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.max().y, 10.5f);
    // This box spans x from 2 to 4 and shares just the face x = 2, so touching counts as
    // intersecting.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
}

}  // namespace
