/*
 * Runs a kinematic sphere for a single physics step and compares where it ends up with the
 * expected direction times a speed of 5. A wall ahead on one side must push the move to the other
 * side, and an empty scene must let it go straight along +Z.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/physics/WallSlide.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

TEST(WallSlide, SidestepsAnObstacleAheadAwayFromItsSideAndOtherwiseGoesStraight) {
    struct Case {
        float obstacleX;
        bool obstacle;
        Vector3 direction;
    };
    // The wall is 1.1 wide, so at x = -0.65 it spans -1.2 to -0.1 and lies wholly left of the
    // runner's centre line; the expected move is then to the right.
    for (Case c : {Case{-0.65f, true, {1, 0, 0}}, Case{0.65f, true, {-1, 0, 0}}, Case{0, false, {0, 0, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.obstacle << " at x " << c.obstacleX);
        Engine engine;
        engine.NewScene("Test");
        if (c.obstacle) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->SetPosition({c.obstacleX, 0, 1.3f});
            wall->AddComponent<BoxCollider>()->size = {1.1f, 1, 0.2f};
        }
        GameObject* runner = GameObject::Create("Runner");
        runner->AddComponent<SphereCollider>();
        runner->AddComponent<Rigidbody>()->isKinematic = true;
        runner->AddComponent<WallSlide>();
        // A frame exactly as long as the fixed step yields one physics step, which the assertion
        // confirms, so the distance can be compared exactly.
        engine.Frame(Time::fixedDeltaTime());
        ASSERT_EQ(engine.fixedStepsLastFrame(), 1);
        const Vector3 expected = c.direction * (5.0f * Time::fixedDeltaTime());
        EXPECT_EQ(runner->transform()->position(), expected) << runner->transform()->position();
    }
}
