/*
 * Checks that a follower with no target assigned finds the child of the object tagged "Iron" and
 * eases towards it on the enabled axis only.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/motion/FollowScript.hpp"

TEST(FollowScript, FindsTheTaggedObjectsChildAndFollowsOnlyItsAxes) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* holder = GameObject::Create("Magnet");
    holder->SetTag("Iron");
    GameObject* lead = GameObject::Create("Lead", holder->transform());
    lead->transform()->SetPosition({5, 7, 9});
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition({0, 1, 2});
    auto* follow = follower->AddComponent<FollowScript>();
    follow->XAxis = true;
    follow->XOffset = 1;
    follow->dampening = 0.1f;
    engine.RunSeconds(2);
    EXPECT_EQ(follow->FollowingObject.get(), lead);
    // The target's x of 5 plus the offset of 1; y and z keep their starting values since only
    // XAxis is on.
    EXPECT_NEAR(follower->transform()->position().x, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follower->transform()->position().y, 1.0f);
    EXPECT_FLOAT_EQ(follower->transform()->position().z, 2.0f);
}
