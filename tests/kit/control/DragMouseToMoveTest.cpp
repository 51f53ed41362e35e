/*
 * Checks dragging a block with the pointer: clamping per axis, a change of sensitivity in
 * mid-drag, and what a release does to a physics body. DragScene sets up the camera and the block;
 * a test presses at the screen centre, moves the pointer, lets the engine run until the block has
 * caught up, and compares its position with the world shift that Goal works out from the camera.
 */
#include <gtest/gtest.h>

#include "kit/KitTestScene.hpp"
#include "kit/control/DragMouseToMove.hpp"
#include "platform/physics/Rigidbody.hpp"

using namespace kittest;

namespace {
// Keeps only a reference to the engine, so the engine has to be declared before the scene and
// outlive it.
struct DragScene {
    explicit DragScene(Engine& host) : engine(host) {
        engine.NewScene("Test");
        cam = MakeMainCamera();
        GameObject* go = GameObject::Create("Block");
        drag = go->AddComponent<DragMouseToMove>();
        block = go->transform();
        centre = ScreenCentre(engine);
    }
    void Press(Vector2 at) {
        engine.input().PressPointer(at);
        engine.Frame(1.0f / 60);
    }
    // The block needs time to reach its goal, so the default is a full second of frames after the
    // move.
    void MoveTo(Vector2 at, float seconds = 1) {
        engine.input().MovePointer(at);
        engine.RunSeconds(seconds);
    }
    // Where the block heads for a drag from the centre to `at`, without any clamp.
    Vector3 Goal(Vector2 at) const {
        // Both points are taken at depth 10, so the camera's own position cancels out and only the
        // shift remains. The block starts at the origin, which makes that shift its expected
        // position.
        return cam->ScreenToWorldPoint({at.x, at.y, 10}) - cam->ScreenToWorldPoint({centre.x, centre.y, 10});
    }
    Engine& engine;
    Camera* cam = nullptr;
    DragMouseToMove* drag = nullptr;
    Transform* block = nullptr;
    Vector2 centre;
};
}  // namespace

TEST(DragMouseToMove, ClampsAnAxisOnlyWhenItHasBounds) {
    struct Case {
        float min, max, dx, expectedX;
        bool unclamped;
    };
    // Equal bounds of 0 and 0 mean no clamp, so the block follows freely. With -3..0, a drag of
    // +400 pixels is held at 0 and one of -1000 at -3, while -200 ends inside the range and
    // reaches its plain goal.
    for (Case c : {Case{0, 0, 400, 0, true}, Case{-3, 0, 400, 0, false}, Case{-3, 0, -1000, -3, false},
                   Case{-3, 0, -200, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " dx " << c.dx);
        Engine engine;
        DragScene s(engine);
        s.drag->xClampMin = c.min;
        s.drag->xClampMax = c.max;
        s.Press(s.centre);
        EXPECT_TRUE(s.drag->isDragged);
        const Vector2 to = s.centre + Vector2(c.dx, 0);
        s.MoveTo(to);
        const float expected = c.unclamped ? s.Goal(to).x : c.expectedX;
        EXPECT_NEAR(s.block->position().x, expected, 1e-3f);
        EXPECT_NEAR(s.block->position().y, 0, 1e-5f) << "y does not follow by default";
        EXPECT_NEAR(s.block->position().z, 0, 1e-4f);
    }
}

TEST(DragMouseToMove, NewSensitivityRetakesTheOffsetWithoutAJump) {
    Engine engine;
    DragScene s(engine);
    s.Press(s.centre);
    s.MoveTo(s.centre + Vector2(150, 0));
    const Vector3 settled = s.block->position();
    ASSERT_GT(settled.x, 0.5f);

    s.drag->sensitivity = 2;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(s.block->position(), settled) << "the frame of the change only re-takes the offset";
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(s.block->position().x, settled.x, 1e-3f) << "a still pointer keeps the block still";

    // From here a pixel counts twice.
    s.MoveTo(s.centre + Vector2(160, 0));
    // One pixel's shift in world units. The pointer went from 150 to 160 pixels, so at sensitivity
    // 2 the block must move 2 × 10 of these beyond where it had settled.
    const float perPixel = s.Goal(s.centre + Vector2(1, 0)).x;
    EXPECT_NEAR(s.block->position().x - settled.x, 2 * 10 * perPixel, 1e-3f);
}

TEST(DragMouseToMove, ReleaseStopsItsBodyAndHeldPointerMovesNothingWhileLocked) {
    Engine engine;
    DragScene s(engine);
    auto* body = s.block->gameObject()->AddComponent<Rigidbody>();
    // Without this the body would fall and gain velocity of its own during the test.
    body->useGravity = false;
    s.Press(s.centre);
    // Locked only after the press, so the drag has begun and the pointer is held while nothing may
    // move.
    s.drag->canMove = false;
    s.MoveTo(s.centre + Vector2(300, 0), 0.2f);
    EXPECT_NEAR(s.block->position().x, 0, 1e-5f);

    // Gives the body a velocity for the release to clear; without it the zero below would prove
    // nothing. The lock is still on, so the release has to work regardless of it.
    body->SetVelocity({3, 0, 0});
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(s.drag->isDragged);
    EXPECT_EQ(body->velocity(), Vector3::zero());
}
