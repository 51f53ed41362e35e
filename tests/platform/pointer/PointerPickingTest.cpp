/*
 * Sends pointer presses and releases through whole engine frames and checks which boxes hear them,
 * and in what order. The boxes write lines such as "Near down" into one log shared through the
 * fixture, and the fixture's camera turns world points into the pixels to press. Input calls queue
 * up between frames; running a frame delivers them and hands back the lines it produced. The cases
 * cover overlapping boxes, disabled listeners, ignored layers, destroyed targets and relays that
 * pass a press on.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsTestKit.hpp"
#include "platform/pointer/PointerSystem.hpp"
#include "platform/pointer/PressRelay.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Lines = std::vector<std::string>;

// A camera at the origin looking along +Z at boxes 10 units away.
struct Picking : ::testing::Test {
    Engine engine;
    Lines log;
    Camera* camera = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        engine.input().screenWidth = 1000;
        engine.input().screenHeight = 2000;
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
    }
    Vector2 PixelOf(Vector3 world) { return camera->WorldToScreenPixel(world); }
    // Clears the log first, so the result holds the lines of this one frame. The boxes keep the
    // address of `log`, which is why it is emptied in place and a copy is returned.
    Lines Frame() {
        log.clear();
        engine.Frame(1.0f / 60);
        return log;
    }
};
}  // namespace

TEST_F(Picking, PressGoesToTheHitObjectAndReleaseToThePressedOne) {
    MakeBox("Near", {0, 0, 10}, &log);
    MakeBox("Behind", {0, 0, 12}, &log);
    MakeBox("Side", {3, 0, 10}, &log);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Near down"}));
    // A pointer that is merely held down sends nothing more.
    EXPECT_TRUE(Frame().empty());
    // The pointer is over Side when it lifts, yet the release belongs to Near, which took the
    // press.
    engine.input().MovePointer(PixelOf({3, 0, 10}));
    EXPECT_TRUE(Frame().empty());
    engine.input().ReleasePointer();
    EXPECT_EQ(Frame(), (Lines{"Near up"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Picking, AReleaseAndANewPressBetweenTwoFramesEndTheFirstPressAndHoldTheSecond) {
    MakeBox("Near", {0, 0, 10}, &log);
    MakeBox("Side", {3, 0, 10}, &log);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Near down"}));
    engine.input().ReleasePointer();
    // Both events reach the same frame. The release must be paired with the first press before the
    // second one replaces the pressed object, hence "Near up" ahead of "Side down".
    engine.input().PressPointer(PixelOf({3, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Near up", "Side down"}));
    EXPECT_TRUE(Frame().empty());
    engine.input().ReleasePointer();
    EXPECT_EQ(Frame(), (Lines{"Side up"}));
}

TEST_F(Picking, EveryEnabledComponentOfTheObjectHearsIt) {
    GameObject* box = MakeBox("Box", {0, 0, 10}, &log);
    // The box already carries one MessageLog, so this makes two listeners on one object. The added
    // one has to be pointed at the log by hand.
    MessageLog* second = box->AddComponent<MessageLog>();
    second->lines = &log;
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    engine.input().ReleasePointer();
    // Both components hear the press before either hears the release, even though the two events
    // share a frame.
    EXPECT_EQ(Frame(), (Lines{"Box down", "Box down", "Box up", "Box up"}));

    // A disabled component hears neither the press nor the release; the others still do.
    second->SetEnabled(false);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Box down"}));
    engine.input().ReleasePointer();
    EXPECT_EQ(Frame(), (Lines{"Box up"}));

    // Switched off between press and release: no release for it.
    second->SetEnabled(true);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Box down", "Box down"}));
    second->SetEnabled(false);
    engine.input().ReleasePointer();
    EXPECT_EQ(Frame(), (Lines{"Box up"}));

    // With every listener off the object is still what the ray hits: nothing behind it hears it.
    MakeBox("Behind", {0, 0, 12}, &log);
    box->GetComponent<MessageLog>()->SetEnabled(false);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    engine.input().ReleasePointer();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Picking, IgnoredLayerControlsAndMissesGetNothing) {
    // Ghost stands at 5, between the camera and the box at 10, so it would take the press if its
    // layer were not skipped.
    GameObject* ghost = MakeBox("Ghost", {0, 0, 5}, &log);
    ghost->layer = Physics::IgnoreRaycastLayer;
    MakeBox("Box", {0, 0, 10}, &log);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Box down"}));
    engine.input().ReleasePointer();
    // Delivers the pending release, so the miss below starts with no object pressed.
    Frame();

    engine.input().PressPointer(PixelOf({10, 0, 10}));  // nothing there
    EXPECT_TRUE(Frame().empty());
    engine.input().ReleasePointer();
    EXPECT_TRUE(Frame().empty());

    // A press the overlay took never reaches the world.
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    // The frame is stepped by hand because the flag has to be set after the input's BeginFrame and
    // before delivery. The log is still empty from the last Frame call, so a line in it could come
    // from this delivery alone.
    engine.input().BeginFrame();
    engine.input().pressTakenByControl = true;
    engine.GetSystem<PointerSystem>()->DeliverPointer();
    EXPECT_TRUE(log.empty());
}

TEST_F(Picking, NoMainCameraNoPress) {
    // The camera itself stays, so PixelOf still works; what is missing is a camera with the tag
    // that picking looks for.
    camera->gameObject()->SetTag("Untagged");
    MakeBox("Box", {0, 0, 10}, &log);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Picking, ReleaseAfterThePressedObjectWentIsDropped) {
    GameObject* box = MakeBox("Box", {0, 0, 10}, &log);
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    Frame();
    // The box is gone before the release is delivered, so the pressed object has to be checked for
    // existence rather than merely remembered.
    Object::DestroyImmediate(box);
    engine.input().ReleasePointer();
    EXPECT_TRUE(Frame().empty());
}

namespace {
// Hands presses on its object to `target`, as a holder's tile does for the part on it.
struct Relay : PressRelay {
    Ref<GameObject> target;
    GameObject* PressTarget() const override { return target.get(); }
};
}  // namespace

TEST_F(Picking, ARelayHandsThePressAndItsReleaseToTheObjectItNames) {
    GameObject* tile = MakeBox("Tile", {0, 0, 10}, &log);
    // Held stands to the side, off the pressed pixel, so it can hear the press through the relay
    // alone.
    GameObject* held = MakeBox("Held", {3, 0, 10}, &log);
    Relay* relay = tile->AddComponent<Relay>();
    relay->target = held;
    engine.input().PressPointer(PixelOf({0, 0, 10}));
    EXPECT_EQ(Frame(), (Lines{"Held down"}));
    engine.input().ReleasePointer();
    EXPECT_EQ(Frame(), (Lines{"Held up"}));

    // Naming nothing, or switched off, the relay leaves the press where it landed.
    for (bool naming : {false, true}) {
        // Each round breaks one condition: first an enabled relay with a null target, then a
        // disabled relay that does name Held. Both must fall back to Tile.
        relay->target = naming ? held : nullptr;
        relay->SetEnabled(!naming);
        engine.input().PressPointer(PixelOf({0, 0, 10}));
        EXPECT_EQ(Frame(), (Lines{"Tile down"})) << naming;
        engine.input().ReleasePointer();
        EXPECT_EQ(Frame(), (Lines{"Tile up"})) << naming;
    }
}
