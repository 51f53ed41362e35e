/*
 * Checks that a ship turns smoothly to the heading of an on-screen joystick and that letting go
 * stops its 2D body. The stick is a 400 × 400 rect on a canvas, pressed near its left edge.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/control/JoystickMovement.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"

TEST(JoystickMovement, LeftPushTurnsTheShortWayToPlusNinetyAndReleaseStopsTheBody) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* stickObject = GameObject::Create("Joystick", canvas->transform());
    auto* rect = stickObject->AddComponent<RectTransform>();
    rect->sizeDelta = {400, 400};
    stickObject->AddComponent<Image>();
    stickObject->AddComponent<Joystick>();

    GameObject* ship = GameObject::Create("Ship");
    auto* body = ship->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    ship->AddComponent<JoystickMovement>();
    engine.Frame(1.0f / 60);

    const auto screen = rect->ScreenRect();
    // 0.45 of the width left of the centre is a strong push that still lands inside the rect,
    // whose edge is at 0.5.
    engine.input().PressPointer(screen.center() - Vector2(screen.width * 0.45f, 0));
    engine.Frame(1.0f / 60);
    engine.RunSeconds(0.2f);
    const float early = ship->transform()->eulerAngles().z;
    // Turning the long way from 0 to 90 would pass through angles just below 360, so an early
    // reading between 1 and 90 shows the short way.
    EXPECT_GT(early, 1.0f);
    EXPECT_LT(early, 90.0f) << "heading up from 0, not round the long way";
    engine.RunSeconds(5);
    EXPECT_NEAR(ship->transform()->eulerAngles().z, 90.0f, 0.1f);
    EXPECT_NEAR(ship->transform()->eulerAngles().x, 0.0f, 1e-3f);

    // Gives the body a velocity that the release has to clear.
    body->SetVelocity({2, 1});
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(body->velocity(), Vector2::zero());
}
