/*
 * Gives one RandomColor a single colour and another an empty list, then runs a frame. The first
 * must tint its renderer, the second must leave its renderer white and log a message naming its
 * object.
 */
#include <gtest/gtest.h>

#include "kit/visual/RandomColor.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

TEST(RandomColor, PicksAmongItsColoursAndSkipsAnEmptyList) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* one = GameObject::Create("One");
    MeshRenderer* renderer = one->AddComponent<MeshRenderer>();
    // With one entry in the list the random pick can have only one result, so the test needs no
    // seed.
    one->AddComponent<RandomColor>()->colors = {Color(0.2f, 0.4f, 0.6f, 1)};
    GameObject* none = GameObject::Create("None");
    MeshRenderer* untouched = none->AddComponent<MeshRenderer>();
    none->AddComponent<RandomColor>();
    Debug::Capture capture;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(renderer->material()->GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(untouched->material()->GetColor("_BaseColor"), Color::white());
    EXPECT_TRUE(capture.Contains("RandomColor on None has no colours to pick from"));
}
