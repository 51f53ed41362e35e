/*
 * Checks a floating joystick: a press shows ring and knob under the finger, a drag moves the
 * player at constant speed, and a release hides both sprites again.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/control/JoystickMovement2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace kittest;

TEST(JoystickMovement2D, LongDragMovesThePlayerAtExactlySpeedTheWayOfTheDrag) {
    Engine engine;
    engine.NewScene("Test");
    MakeMainCamera();
    GameObject* player = GameObject::Create("Player");
    GameObject* knob = GameObject::Create("Knob");
    GameObject* ring = GameObject::Create("Ring");
    // Both sprites start switched off, so finding them enabled later proves that the press did it.
    knob->AddComponent<SpriteRenderer>()->SetEnabled(false);
    ring->AddComponent<SpriteRenderer>()->SetEnabled(false);
    auto* stick = GameObject::Create("Stick")->AddComponent<JoystickMovement2D>();
    stick->player = player->transform();
    stick->enableVisual = true;
    stick->circle = knob->transform();
    stick->outerCircle = ring->transform();

    const Vector2 centre = ScreenCentre(engine);
    engine.input().PressPointer(centre);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(knob->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(ring->transform()->position(), Vector3::zero()) << "the ring sits under the finger";

    engine.input().MovePointer(centre + Vector2(900, 0));  // far more than one world unit
    engine.Frame(1.0f / 60);
    const float before = player->transform()->position().x;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0f / 60);
        // The player moves in physics steps, whose number need not match the 60 frames, so the
        // steps that really ran are counted.
        steps += engine.fixedStepsLastFrame();
    }
    ASSERT_GT(steps, 0);
    const float moved = player->transform()->position().x - before;
    // The expected speed is 5 units a second: 50 steps of 0.02 s, for instance, would give 5
    // units. The length of the drag must not add to it.
    EXPECT_NEAR(moved, 5.0f * steps * Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(player->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_EQ(knob->transform()->position(), Vector3(1, 0, 0)) << "the knob one unit out, towards the drag";

    engine.input().ReleasePointer();
    engine.RunFrames(3);
    EXPECT_FALSE(knob->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(ring->GetComponent<SpriteRenderer>()->enabled());
}
