/*
 * Checks two components that turn an object about y as the pointer is dragged. DragMouseToRotate
 * reacts to a press at any of the points tried here, while RotateClickedObject needs the press to
 * hit its own collider, which is why its tests add a camera and a BoxCollider. A gesture is a
 * press, a move and a release with a frame after each, so that the component sees every step.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/control/DragMouseToRotate.hpp"
#include "kit/control/RotateClickedObject.hpp"
#include "platform/physics/BoxCollider.hpp"

using namespace kittest;

TEST(DragMouseToRotate, SixRightFourUpTurnsMinusFourDegreesAboutY) {
    Engine engine;
    engine.NewScene("Test");
    auto* spin = GameObject::Create("Turntable")->AddComponent<DragMouseToRotate>();
    engine.input().PressPointer({100, 100});
    engine.Frame(1.0f / 60);
    engine.input().MovePointer({106, 104});
    engine.Frame(1.0f / 60);
    // Right and up both count, at 0.4 degrees a pixel: -(6 + 4) × 0.4 = -4, which eulerAngles
    // reports as 356.
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 356.0f, 1e-3f);
    EXPECT_NEAR(spin->transform()->eulerAngles().x, 0.0f, 1e-4f);

    // Left and down turn it back; after the release nothing turns it.
    engine.input().MovePointer({100, 100});
    engine.Frame(1.0f / 60);
    // An angle a hair below zero is reported as nearly 360, so the difference from 0 is measured
    // with DeltaAngle.
    EXPECT_NEAR(Mathf::DeltaAngle(0, spin->transform()->eulerAngles().y), 0.0f, 1e-3f);
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    engine.input().MovePointer({300, 300});
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(Mathf::DeltaAngle(0, spin->transform()->eulerAngles().y), 0.0f, 1e-3f);
}

TEST(RotateClickedObject, TurnsOnlyForAPressOnItsOwnCollider) {
    Engine engine;
    engine.NewScene("Test");
    MakeMainCamera();
    GameObject* go = GameObject::Create("Knob");
    go->AddComponent<BoxCollider>();
    go->AddComponent<RotateClickedObject>();
    const Vector2 centre = ScreenCentre(engine);

    // The press at (100, 100) misses the knob and the one at the centre hits it. Had both gestures
    // counted, the angle would be -8 and not -4.
    for (Vector2 press : {Vector2(100, 100), centre}) {
        engine.input().PressPointer(press);
        engine.Frame(1.0f / 60);
        engine.input().MovePointer(press + Vector2(10, 0));
        engine.Frame(1.0f / 60);
        engine.input().ReleasePointer();
        engine.Frame(1.0f / 60);
    }
    // Only the second gesture counted: 10 pixels right.
    EXPECT_NEAR(Mathf::DeltaAngle(0, go->transform()->eulerAngles().y), -4.0f, 1e-3f);
}

// Switched off mid-gesture it hears no release; switched on again after the finger is up, a
// moving pointer must not turn it.
TEST(RotateClickedObject, AGestureCutByDisablingEndsWithIt) {
    Engine engine;
    engine.NewScene("Test");
    MakeMainCamera();
    GameObject* go = GameObject::Create("Knob");
    go->AddComponent<BoxCollider>();
    auto* knob = go->AddComponent<RotateClickedObject>();
    const Vector2 centre = ScreenCentre(engine);
    engine.input().PressPointer(centre);
    engine.Frame(1.0f / 60);
    // The order is the point of the test: disable while held, release while disabled, enable, then
    // move. If the gesture were still open, 50 pixels would turn the knob by -20 degrees.
    knob->SetEnabled(false);
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    knob->SetEnabled(true);
    engine.input().MovePointer(centre + Vector2(50, 0));
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(Mathf::DeltaAngle(0, go->transform()->eulerAngles().y), 0.0f, 1e-3f);
}
