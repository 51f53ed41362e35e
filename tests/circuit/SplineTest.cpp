/*
 * Checks a curve through waypoints: the blend within one segment, the choice of control points for
 * a parameter, and the answer to unusable input. The four waypoints are kept both as objects,
 * which the code under test reads, and as plain positions, from which the expected results are
 * built. The first test pins EvaluateSpline down, and the second then uses it as its reference.
 */
#include <gtest/gtest.h>

#include "circuit/Spline.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {

bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("Spline");
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 0, 4}, Vector3{0, 1, 6}}) {
            GameObject* w = GameObject::Create("W");
            w->transform()->SetPosition(p);
            points.push_back(w);
            at.push_back(p);
        }
    }
    Engine engine;
    std::vector<Ref<GameObject>> points;
    std::vector<Vector3> at;
};

TEST_F(SplineTest, ASegmentRunsFromItsSecondPointToItsThird) {
    const Vector3 p0{-1, 0, 0}, p1{0, 0, 0}, p2{2, 1, 0}, p3{3, 3, 3};
    EXPECT_TRUE(Near(Spline::EvaluateSpline(p0, p1, p2, p3, 0), p1));
    EXPECT_TRUE(Near(Spline::EvaluateSpline(p0, p1, p2, p3, 1), p2));
    // Half way, by the weights of each point.
    const float t = 0.5f;
    // These are the Catmull-Rom weights. At t = 0.5 they come to -0.0625, 0.5625, 0.5625 and
    // -0.0625, which add up to 1.
    const Vector3 weighted = p0 * (0.5f * (-t * t * t + 2 * t * t - t)) +
                             p1 * (0.5f * (3 * t * t * t - 5 * t * t + 2)) +
                             p2 * (0.5f * (-3 * t * t * t + 4 * t * t + t)) + p3 * (0.5f * (t * t * t - t * t));
    EXPECT_TRUE(Near(Spline::EvaluateSpline(p0, p1, p2, p3, t), weighted));
}

TEST_F(SplineTest, TheParameterPicksTheFourControlPoints) {
    struct Case {
        float t;
        bool loop;
        int a, b, c, d;
        float s;
    };
    // With four points, t * 4 gives the segment and s: 0.3 becomes 1.2, so segment 1 at s = 0.2. A
    // loop wraps the neighbours round, an open path repeats its end point.
    const Case table[] = {
        {0.3f, true, 0, 1, 2, 3, 0.2f},  {0.1f, true, 3, 0, 1, 2, 0.4f},  {0.9f, true, 2, 3, 0, 1, 0.6f},
        {0.1f, false, 0, 0, 1, 2, 0.4f}, {0.6f, false, 1, 2, 3, 3, 0.4f}, {0.9f, false, 2, 3, 3, 3, 0.6f},
    };
    for (const Case& c : table) {
        const Vector3 expected = Spline::EvaluateSpline(at[c.a], at[c.b], at[c.c], at[c.d], c.s);
        EXPECT_TRUE(Near(Spline::GetSplinePosition(points, c.t, c.loop), expected)) << c.t << " " << c.loop;
    }
    // Each waypoint is reached at its own share of the range.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(Spline::GetSplinePosition(points, 0.25f * i, true), at[i]));
}

TEST_F(SplineTest, NoWaypointsOrAParameterOutsideTheRangeIsReported) {
    Debug::Capture log;
    EXPECT_TRUE(Near(Spline::GetSplinePosition({}, 0.5f, true), Vector3::zero()));
    EXPECT_TRUE(Near(Spline::GetSplinePosition(points, 1.0f, false), at[3]));
    EXPECT_TRUE(Near(Spline::GetSplinePosition(points, -0.5f, true), Spline::GetSplinePosition(points, 0.0f, true)));
    // One line for each bad call: no points, 1.0 (the range excludes its end) and -0.5. The
    // comparison call at 0.0 is valid and adds none.
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
