/*
 * Sends copies of a prefab round a square track and checks when they go out, how far apart they
 * stay and which way they face. Positions are turned into one number, the distance along the
 * track, so spacing and speed become plain subtraction, with 8 added where a copy has passed the
 * start.
 */
#include <gtest/gtest.h>

#include "circuit/Waypoints.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {

// Along the square of side 2 from (0, 0, 0): +x, +z, −x, −z; length 8.
float Along(Vector3 p) {
    // The order of the checks settles the corners: (2, 0, 0) gives 2 here, and (2, 0, 2) gives 4
    // on the next line. Halfway up the last side, (0, 0, 1) gives 7.
    if (p.z < 0.01f) return p.x;
    if (p.x > 1.99f) return 2 + p.z;
    if (p.z > 1.99f) return 4 + (2 - p.x);
    return 6 + (2 - p.z);
}

class WaypointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("Waypoints");
        prefab = GameObject::CreateTemplate("Pulse");
    }
    Waypoints* Mover(const std::vector<Vector3>& corners, int copies) {
        GameObject* object = GameObject::Create("Mover");
        // Held inactive until the corners, prefab and count are set, so that the mover starts with
        // all of them in place.
        object->SetActive(false);
        auto* mover = object->AddComponent<Waypoints>();
        for (Vector3 corner : corners) {
            GameObject* w = GameObject::Create("W", object->transform());
            w->transform()->SetPosition(corner);
            mover->waypoints.push_back(w);
        }
        mover->objectPrefab = prefab;
        mover->numberOfObjects = copies;
        object->SetActive(true);
        return mover;
    }
    float Gap(const Waypoints* mover) const {
        float gap = Along(mover->copies()[0]->transform()->position()) -
                    Along(mover->copies()[1]->transform()->position());
        // With the first copy at 1 and the second at 5 the difference is -4, and adding a lap
        // gives the true gap of 4.
        return gap < 0 ? gap + 8 : gap;
    }

    Engine engine;
    GameObject* prefab = nullptr;
};

TEST_F(WaypointsTest, TwoCopiesGoOutFourSecondsApartAndCircleFourUnitsApart) {
    Waypoints* mover = Mover({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, 2);
    engine.RunFrames(1);
    ASSERT_EQ(mover->copies().size(), 1u);
    engine.RunSeconds(3.9f);
    EXPECT_EQ(mover->copies().size(), 1u);
    engine.RunSeconds(0.2f);
    ASSERT_EQ(mover->copies().size(), 2u);
    EXPECT_NEAR(Gap(mover), 4, 0.05f);

    // At one unit a second this is more than two laps, time enough for a third copy or a drifting
    // gap to show.
    engine.RunSeconds(21);
    EXPECT_EQ(mover->copies().size(), 2u);
    EXPECT_NEAR(Gap(mover), 4, 0.05f);
    // Each copy faces the way it goes.
    const Transform* lead = mover->copies()[0]->transform();
    const Vector3 ahead = lead->position() + lead->forward() * 0.1f;
    EXPECT_NEAR(Along(ahead) - Along(lead->position()), 0.1f, 0.02f);

    // A new speed moves every copy at once and keeps the spacing.
    const float before = Along(mover->copies()[1]->transform()->position());
    mover->speed = 3;
    engine.RunSeconds(0.5f);
    // Half a second at speed 3 should cover 1.5 units.
    float moved = Along(mover->copies()[1]->transform()->position()) - before;
    if (moved < 0) moved += 8;
    EXPECT_NEAR(moved, 1.5f, 0.1f);
    EXPECT_NEAR(Gap(mover), 4, 0.05f);
}

TEST_F(WaypointsTest, ATrackOfOneCornerSendsNothing) {
    Debug::Capture log;
    Waypoints* mover = Mover({{1, 0, 1}}, 3);
    engine.RunSeconds(1);
    EXPECT_TRUE(mover->copies().empty());
    // The problem is reported once, not again on each frame of the second that ran.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
