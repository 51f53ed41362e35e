/*
 * Checks dragging an object over the board with the pointer: which axes follow, how bounds and a
 * missing surface act, what counts as a flick, how the collider changes during a drag, and that a
 * disabled component stays out of it. SetUp adds one box to the board that BoardTest provides. The
 * tests then send press, move and release through the engine's input, with world points turned
 * into pixels, and compare the box's position with the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GrabObjectToMove.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

// Compares squared lengths, so 1e-4 allows a distance of 0.01 units, enough for the rounding on
// the way from world to pixel and back.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-4f; }

// A plain box with the drag component, resting at (0, 1, 0) in the middle of the board.
class GrabObjectToMoveTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Scene& scene = engine.activeScene();
        // The components are added and the listener is connected between BeginBuilding and
        // FinishBuilding, before the box sees its first frame.
        scene.BeginBuilding();
        box = GameObject::Create("Box");
        box->transform()->SetPosition(start);
        collider = box->AddComponent<BoxCollider>();
        grab = box->AddComponent<GrabObjectToMove>();
        grab->onFlick.AddListener([this](Vector3 at) { flicks.push_back(at); });
        scene.FinishBuilding();
        engine.RunFrames(1);
    }
    // Aims at the box's starting place, not its present one, so a test that has moved the box must
    // put it back before pressing.
    void PressBox() { BoardFixture::Press(engine, BoardFixture::Pixel(start)); }

    const Vector3 start{0, 1, 0};
    GameObject* box = nullptr;
    BoxCollider* collider = nullptr;
    GrabObjectToMove* grab = nullptr;
    std::vector<Vector3> flicks;
};

TEST_F(GrabObjectToMoveTest, APressWhoseRayHitsNothingStartsNoDrag) {
    // With the surface off and the pointer beside the box, the ray has nothing to hit. OnMouseDown
    // is called directly because the input would not deliver a press that misses the box.
    f.dragSurface->SetActive(false);
    engine.input().MovePointer(BoardFixture::Pixel({-5, 0, -10}));
    engine.RunFrames(1);
    grab->OnMouseDown();
    EXPECT_FALSE(grab->isDragged);
    engine.RunFrames(3);
    EXPECT_TRUE(Near(box->transform()->position(), start));
}

struct AxisCase {
    bool x, y, z;
    Vector3 expected;  // after dragging the pointer to (2, 0, −3) on the surface
};

TEST_F(GrabObjectToMoveTest, OnlyTheSwitchedOnAxesFollowThePointer) {
    // The press hits the box's top (y 1.5), so the offset keeps the box half a unit below the
    // surface point on y.
    const std::vector<AxisCase> cases = {
        {true, false, true, {2, 1, -3}},
        {true, false, false, {2, 1, 0}},
        {false, false, true, {0, 1, -3}},
        {true, true, true, {2, -0.5f, -3}},
    };
    for (const AxisCase& c : cases) {
        // Each case starts from the same place, since an axis that is switched off keeps the value
        // it had at the press: y stays 1, while with y on it becomes 0 + (1 − 1.5) = −0.5.
        box->transform()->SetPosition(start);
        grab->xAxis = c.x;
        grab->yAxis = c.y;
        grab->zAxis = c.z;
        PressBox();
        ASSERT_TRUE(grab->isDragged);
        BoardFixture::MoveTo(engine, BoardFixture::Pixel({2, 0, -3}), 2);
        const Vector3 p = box->transform()->position();
        EXPECT_TRUE(Near(p, c.expected)) << c.x << c.y << c.z << " got " << p.x << "," << p.y << "," << p.z;
        BoardFixture::Release(engine);
        EXPECT_FALSE(grab->isDragged);
    }
}

TEST_F(GrabObjectToMoveTest, ClampsKeepTheTargetWithinItsBounds) {
    grab->clampXPos = true;
    grab->clampXMin = -2;
    grab->clampXMax = 2;
    grab->clampZPos = true;
    grab->clampZMin = -1;
    grab->clampZMax = 1;
    PressBox();
    // Both axes overshoot, x 6 to 2 and z −8 to −1. In the next move z 0.5 lies within its bounds
    // and passes unchanged, so each axis is clamped by itself.
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({6, 0, -8}), 2);
    EXPECT_TRUE(Near(box->transform()->position(), {2, 1, -1}));
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({-6, 0, 0.5f}), 2);
    EXPECT_TRUE(Near(box->transform()->position(), {-2, 1, 0.5f}));
    BoardFixture::Release(engine);
}

TEST_F(GrabObjectToMoveTest, WithoutASurfaceUnderThePointerTheTargetHolds) {
    PressBox();
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({2, 0, 2}), 2);
    // The drag goes on without a surface, but there is no point to follow, so the box stays at its
    // last target. Once the surface is back, the same drag continues with the offset from the
    // press and needs no new one.
    f.dragSurface->SetActive(false);
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({-3, 0, -3}), 2);
    EXPECT_TRUE(Near(box->transform()->position(), {2, 1, 2}));
    f.dragSurface->SetActive(true);
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({-3, 0, -3}), 2);
    EXPECT_TRUE(Near(box->transform()->position(), {-3, 1, -3}));
    BoardFixture::Release(engine);
}

struct FlickCase {
    int heldFrames;  // frame ticks of the drag, at 60 per second
    float travel;    // pixels
    bool fires;
};

// A flick needs at most 0.2 s and at least 150 pixels; both limits count as inside.
TEST_F(GrabObjectToMoveTest, AShortFastDragIsAFlick) {
    const std::vector<FlickCase> cases = {
        {6, 200, true},    // 0.1 s, 200 px
        {18, 200, false},  // 0.3 s
        {6, 100, false},   // too short a way
        {12, 150, true},   // both thresholds met exactly: 0.2 s, 150 px
    };
    for (const FlickCase& c : cases) {
        // Results of the previous case must go, or the count below would include them.
        flicks.clear();
        box->transform()->SetPosition(start);
        const Vector2 from = BoardFixture::Pixel(start);
        BoardFixture::Press(engine, from);
        // The press already takes one of the held frames, so the move gets the rest: 12 frames at
        // 60 per second make exactly 0.2 s.
        BoardFixture::MoveTo(engine, {from.x + c.travel, from.y}, c.heldFrames - 1);
        BoardFixture::Release(engine);
        ASSERT_EQ(flicks.size(), c.fires ? 1u : 0u) << c.heldFrames << " frames, " << c.travel << " px";
        if (c.fires) {
            // The flick reports where the drag began, although the box has followed the pointer to
            // the right by then.
            EXPECT_TRUE(Near(flicks[0], start));
        }
    }
}

TEST_F(GrabObjectToMoveTest, TheColliderTakesItsDragSizeWhileDragged) {
    // Builds a fresh scene so that the drag size is set before the component's first frame. The
    // box, collider and grab members belong to the scene from SetUp, so from here on the test
    // works with its own local pointers.
    engine.NewScene("Collider");
    BoardFixture::Build();
    Scene& scene = engine.activeScene();
    scene.BeginBuilding();
    GameObject* object = GameObject::Create("Box");
    object->transform()->SetPosition(start);
    BoxCollider* box2 = object->AddComponent<BoxCollider>();
    box2->size = {1, 1, 1};
    GrabObjectToMove* g = object->AddComponent<GrabObjectToMove>();
    g->scaleColliderOnDrag = true;
    g->onDragColliderScale = {3, 0.5f, 3};
    scene.FinishBuilding();
    engine.RunFrames(1);

    BoardFixture::Press(engine, BoardFixture::Pixel(start));
    ASSERT_TRUE(g->isDragged);
    EXPECT_TRUE(Near(box2->size, {3, 0.5f, 3}));
    BoardFixture::Release(engine);
    // The release must bring back the size from before the drag, not leave the wide, flat one.
    EXPECT_TRUE(Near(box2->size, {1, 1, 1}));
}

// A fired unit keeps its drag component, switched off: a press on it must not pick it up.
TEST_F(GrabObjectToMoveTest, ADisabledGrabIgnoresThePointer) {
    grab->SetEnabled(false);
    PressBox();
    EXPECT_FALSE(grab->isDragged);
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({2, 0, -3}), 2);
    BoardFixture::Release(engine);
    EXPECT_TRUE(Near(box->transform()->position(), start));
    EXPECT_TRUE(flicks.empty());

    // The same press works again after enabling, so it was the switch that stopped it before, not
    // a pointer that missed the box.
    grab->SetEnabled(true);
    PressBox();
    EXPECT_TRUE(grab->isDragged);
    BoardFixture::Release(engine);
    EXPECT_FALSE(grab->isDragged);
}

}  // namespace
