/*
 * Drives an on-screen stick through simulated pointer input and checks the direction it reports
 * and where its handle is drawn. A helper builds the canvas and the stick, then turns offsets
 * given in radii into screen pixels and plays one frame after each pointer action so that the UI
 * handles it. Directions are in radii and screen positions in pixels, while the handle's own
 * position stays in reference pixels whatever the screen size.
 */
#include <gtest/gtest.h>

#include "UITestScene.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/UISystem.hpp"

using namespace uitest;

namespace {
// A 400×400 stick in the middle of the canvas with a handle; its radius is 200 reference pixels.
struct Stick {
    // The screen size has to be set before the radius and centre are read, because both are stored
    // once in screen pixels: the radius is 200 on a screen 1080 wide and 100 on one 540 wide.
    explicit Stick(Engine& host, int width = 1080, int height = 1920) : engine(host) {
        engine.NewScene("Test");
        engine.input().screenWidth = width;
        engine.input().screenHeight = height;
        GameObject* canvas = MakeCanvas();
        GameObject* bg = MakeRect("Joystick", canvas, {0, 0}, {400, 400});
        bg->AddComponent<Image>();
        GameObject* knob = MakeRect("Handle", bg, {0, 0}, {160, 160});
        knob->AddComponent<Image>();
        stick = bg->AddComponent<Joystick>();
        stick->handle = RectTransform::Of(knob);
        radius = RectTransform::Of(bg)->ScreenRect().width / 2;
        centre = RectTransform::Of(bg)->ScreenRect().center();
    }
    // Presses at an offset from the centre given in radii.
    void Press(Vector2 radii) {
        engine.input().PressPointer(centre + radii * radius);
        engine.Frame(1.0f / 60);
    }
    void MoveTo(Vector2 radii) {
        engine.input().MovePointer(centre + radii * radius);
        engine.Frame(1.0f / 60);
    }
    void Release() {
        engine.input().ReleasePointer();
        engine.Frame(1.0f / 60);
    }
    // Held by reference: the engine belongs to the test and must outlive this helper.
    Engine& engine;
    Joystick* stick = nullptr;
    float radius = 0;
    Vector2 centre;
};
}  // namespace

TEST(Joystick, PushLeftReadsNegativeHorizontalAtAnyScreenSize) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        SCOPED_TRACE(w);
        Engine engine;
        Stick s(engine, w, h);
        EXPECT_FLOAT_EQ(s.radius, 200.0f * static_cast<float>(w) / 1080);
        s.Press({-0.5f, 0});
        EXPECT_TRUE(s.engine.input().pressTakenByControl);
        EXPECT_NEAR(s.stick->Horizontal(), -0.5f, 1e-4f);
        EXPECT_NEAR(s.stick->Vertical(), 0, 1e-4f);
        // Half of the 200 reference pixels, the same at both screen sizes.
        EXPECT_EQ(s.stick->handle->anchoredPosition, Vector2(-100, 0));

        // Beyond the rim: clamped to length 1, the handle stays on the rim.
        s.MoveTo({-3, 0});
        EXPECT_NEAR(s.stick->Horizontal(), -1, 1e-4f);
        EXPECT_EQ(s.stick->handle->anchoredPosition, Vector2(-200, 0));
        // A diagonal push is shortened as a whole, not per axis: (-2, 2) becomes about (-0.707,
        // 0.707), which keeps its angle.
        s.MoveTo({-2, 2});
        EXPECT_NEAR(s.stick->Direction().magnitude(), 1, 1e-4f);
        EXPECT_NEAR(s.stick->Vertical(), 0.70710678f, 1e-4f);

        s.Release();
        EXPECT_EQ(s.stick->Direction(), Vector2::zero());
        EXPECT_EQ(s.stick->handle->anchoredPosition, Vector2::zero());
        s.MoveTo({-0.5f, 0});  // moving without a press does nothing
        EXPECT_EQ(s.stick->Direction(), Vector2::zero());
    }
}

TEST(Joystick, DeadZoneAndAxisOptions) {
    Engine engine;
    Stick s(engine);
    s.stick->deadZone = 0.2f;
    // The offset is about 0.141 long, under the dead zone of 0.2, so it reads as exactly zero.
    s.Press({0.1f, 0.1f});
    EXPECT_EQ(s.stick->Direction(), Vector2::zero());
    s.MoveTo({0, 0.3f});
    // Past the dead zone the value is passed on as it is; it is not rescaled to start from zero at
    // the edge.
    EXPECT_NEAR(s.stick->Vertical(), 0.3f, 1e-4f);
    s.Release();

    s.stick->axisOptions = Joystick::AxisOptions::Horizontal;
    s.Press({0.5f, 0.5f});
    EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_EQ(s.stick->Vertical(), 0);
    s.Release();
}

// The press lands 100 pixels right of the resting centre and the stick moves there, so the
// direction starts at zero. The helper keeps measuring from the old centre: moving to offset 0 is
// 100 pixels left of the new one, which reads -0.5.
TEST(Joystick, FloatingStickCentresUnderThePressAndReturnsOnRelease) {
    Engine engine;
    Stick s(engine);
    s.stick->type = Joystick::Type::Floating;
    RectTransform* bg = RectTransform::Of(s.stick->gameObject());
    s.Press({0.5f, 0});
    EXPECT_EQ(bg->ScreenRect().center(), s.centre + Vector2(100, 0));
    EXPECT_EQ(s.stick->Direction(), Vector2::zero());
    s.MoveTo({0, 0});
    EXPECT_NEAR(s.stick->Horizontal(), -0.5f, 1e-4f);
    s.Release();
    EXPECT_EQ(bg->anchoredPosition, Vector2::zero());
}

// The pointer is never released and no frame runs after the hiding, so the stick has to let go
// without either.
TEST(Joystick, HidingTheStickWhileHeldReleasesIt) {
    Engine engine;
    Stick s(engine);
    s.Press({-1, 0});
    s.stick->gameObject()->SetActive(false);
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(s.stick->Direction(), Vector2::zero());
}
