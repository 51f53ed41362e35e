#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/input/Input.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"

namespace {
// What a behaviour would read this frame: D down, H held, U up.
std::string Pointer(int button = 0) {
    std::string s;
    if (Input::GetMouseButtonDown(button)) s += "D";
    if (Input::GetMouseButton(button)) s += "H";
    if (Input::GetMouseButtonUp(button)) s += "U";
    return s;
}
std::string Primary() { return Pointer(0); }
// Both buttons: "primary/secondary".
std::string Buttons() { return Pointer(0) + "/" + Pointer(1); }

// Runs frames and keeps what `read` saw in each.
struct LatchLog {
    explicit LatchLog(std::string (*reader)()) : in(engine.input()), read(reader) { engine.NewScene("Test"); }
    void frame() {
        engine.Frame(1.0f / 60);
        frames.push_back(read());
    }
    Engine engine;
    Input& in;
    std::string (*read)();
    std::vector<std::string> frames;
};
std::string Key(KeyCode k) {
    std::string s;
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyUp(k)) s += "U";
    return s;
}
}  // namespace

TEST(Input, PointerPressHoldAndReleaseLatchPerFrame) {
    LatchLog log(Primary);
    Input& in = log.in;
    auto frame = [&] { log.frame(); };
    in.PressPointer({100, 200});
    frame();
    frame();
    in.ReleasePointer({120, 220});
    frame();
    frame();
    in.PressPointer({5, 6});
    in.ReleasePointer();  // a tap between two frames
    frame();
    in.PressPointer({5, 6});
    in.PressPointer({7, 8});  // a second press while held is no new press
    frame();
    EXPECT_EQ((std::vector<std::string>{"DH", "H", "U", "", "DU", "DH"}), log.frames);
    EXPECT_EQ((Vector3{7, 8, 0}), Input::mousePosition());
    EXPECT_EQ((Vector2{5, 6}), in.pointerLastFrame());
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST(Input, TheSecondaryButtonLatchesOnItsOwn) {
    LatchLog log(Buttons);
    Input& in = log.in;
    auto frame = [&] { log.frame(); };
    in.PressPointer({10, 20}, PointerButton::Secondary);
    frame();
    in.PressPointer({10, 20});
    frame();
    in.ReleasePointer(PointerButton::Secondary);
    frame();
    in.ReleasePointer();
    frame();
    in.PressPointer({30, 40}, PointerButton::Secondary);
    in.ReleasePointer(PointerButton::Secondary);  // a tap between two frames
    frame();
    EXPECT_EQ((std::vector<std::string>{"/DH", "DH/H", "H/U", "U/", "/DU"}), log.frames);
    EXPECT_EQ((Vector3{30, 40, 0}), Input::mousePosition());
    EXPECT_TRUE(Input::anyKeyDown()) << "a secondary press is a press too";
    EXPECT_EQ("", Pointer(2));
    EXPECT_EQ("", Pointer(-1));
}

// How a touch host reports fingers: the first is the primary button, a second one while it is
// held the secondary, a third nothing; the pointer stays with the first finger.
TEST(Input, FingersMapToThePrimaryAndSecondaryButtons) {
    LatchLog log(Buttons);
    Input& in = log.in;
    auto frame = [&] { log.frame(); };
    in.TouchDown(11, {100, 100});
    frame();
    in.TouchDown(12, {500, 500});
    in.TouchDown(13, {900, 900});
    frame();
    EXPECT_EQ((Vector3{100, 100, 0}), Input::mousePosition());
    in.TouchMove(12, {550, 550});
    in.TouchMove(13, {950, 950});
    in.TouchMove(11, {120, 130});
    frame();
    EXPECT_EQ((Vector3{120, 130, 0}), Input::mousePosition());
    in.TouchUp(13, {950, 950});
    frame();
    in.TouchUp(11, {140, 150});
    frame();
    EXPECT_EQ((Vector3{140, 150, 0}), Input::mousePosition());
    // With the first finger gone the pointer follows the one left, which stays the secondary.
    in.TouchMove(12, {600, 600});
    frame();
    EXPECT_EQ((Vector3{600, 600, 0}), Input::mousePosition());
    in.TouchDown(14, {200, 200});  // a new first finger
    frame();
    in.TouchUp(12, {600, 600});
    in.TouchUp(14, {210, 210});
    frame();
    EXPECT_EQ((std::vector<std::string>{"DH/", "H/DH", "H/H", "H/H", "U/H", "/H", "DH/H", "U/U"}), log.frames);
}

// What the pointer looked like to one phase of one frame: "x,y:DHU".
struct PhaseReader : MonoBehaviour {
    std::vector<std::string>* update = nullptr;
    std::vector<std::string>* late = nullptr;
    static std::string Seen() {
        const Vector3 p = Input::mousePosition();
        const Vector2 q = Input::Current().pointer();
        std::string s = std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ":" +
                        Primary();
        if (q.x != p.x || q.y != p.y) s += " (pointer() elsewhere)";
        return s;
    }
    void Update() override { update->push_back(Seen()); }
    void LateUpdate() override { late->push_back(Seen()); }
};

// A frame service (the auto-player plays through one) feeds the pointer between Update and
// LateUpdate: every phase of that frame still sees the frame's one state, and the next frame
// sees what the service fed.
TEST(Input, WhatAFrameServiceFeedsIsSeenFromTheNextFrame) {
    Engine engine;
    engine.NewScene("Test");
    std::vector<std::string> update, late;
    auto* reader = GameObject::Create("Reader")->AddComponent<PhaseReader>();
    reader->update = &update;
    reader->late = &late;
    Input& in = engine.input();
    engine.AddFrameService([&in] {
        switch (Time::frameCount()) {
            case 1: in.MovePointer({10, 20}); break;
            case 2: in.PressPointer({30, 40}); break;
            case 3: in.MovePointer({50, 60}); break;
            case 4: in.ReleasePointer({70, 80}); break;
            case 5:
                in.PressPointer({90, 100});
                in.ReleasePointer({90, 100});  // a tap inside one service call
                break;
            default: break;
        }
    });
    engine.RunFrames(7);
    const std::vector<std::string> expected = {"0,0:",    "10,20:",    "30,40:DH", "50,60:H",
                                               "70,80:U", "90,100:DU", "90,100:"};
    EXPECT_EQ(expected, update);
    EXPECT_EQ(expected, late) << "LateUpdate read what the service fed after Update";
}

TEST(Input, KeysLatchPerFrame) {
    Engine engine;
    engine.NewScene("Test");
    Input& in = engine.input();
    in.PressKey(KeyCode::Space);
    in.TapKey(KeyCode::M);
    engine.Frame(1.0f / 60);
    EXPECT_EQ("DH", Key(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
    EXPECT_TRUE(Input::anyKeyDown());
    engine.Frame(1.0f / 60);
    EXPECT_EQ("H", Key(KeyCode::Space));
    EXPECT_EQ("", Key(KeyCode::M));
    EXPECT_FALSE(Input::anyKeyDown());
    in.ReleaseKey(KeyCode::Space);
    engine.Frame(1.0f / 60);
    EXPECT_EQ("U", Key(KeyCode::Space));
    EXPECT_EQ(KeyCode::F5, KeyCodeFromName("f5"));
    EXPECT_EQ(KeyCode::Return, KeyCodeFromName("Enter"));
    EXPECT_EQ("Space", KeyCodeName(KeyCode::Space));
    EXPECT_FALSE(KeyCodeFromName("Nope"));
}
