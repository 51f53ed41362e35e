#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/time/Engine.hpp"

namespace {
// What a behaviour would read this frame: D down, H held, U up.
std::string Pointer() {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "D";
    if (Input::GetMouseButton(0)) s += "H";
    if (Input::GetMouseButtonUp(0)) s += "U";
    return s;
}
std::string Key(KeyCode k) {
    std::string s;
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyUp(k)) s += "U";
    return s;
}
}  // namespace

TEST(Input, PointerPressHoldAndReleaseLatchPerFrame) {
    Engine engine;
    engine.NewScene("Test");
    Input& in = engine.input();
    std::vector<std::string> frames;
    auto frame = [&] {
        engine.Frame(1.0f / 60);
        frames.push_back(Pointer());
    };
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
    EXPECT_EQ((std::vector<std::string>{"DH", "H", "U", "", "DU", "DH"}), frames);
    EXPECT_EQ((Vector3{7, 8, 0}), Input::mousePosition());
    EXPECT_EQ((Vector2{5, 6}), in.pointerLastFrame());
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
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
