/*
 * Follows the cursor object through mouse, touch and scripted input. The primary button only
 * changes its scale, while the secondary button or a second finger makes its Image visible at the
 * pointer. Each test builds a CursorScene, changes the input state, runs a frame so that the
 * component can react, and then reads scale, position and visibility. The last test sends the same
 * presses as text commands through AutomationDriver.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "kit/control/CursorScript.hpp"
#include "platform/app/AutomationDriver.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Image.hpp"

namespace {

// Builds the scene and runs one frame in the constructor, so the component has already hidden the
// image when a test takes over.
struct CursorScene {
    Engine engine;
    GameObject* cursor = nullptr;
    Image* image = nullptr;
    CursorScene() {
        engine.NewScene("Test");
        cursor = GameObject::Create("Cursor");
        image = cursor->AddComponent<Image>();
        cursor->AddComponent<CursorScript>();
        engine.Frame(1.0f / 60);
    }
    Vector3 scale() const { return cursor->transform()->localScale(); }
    Vector3 position() const { return cursor->transform()->position(); }
};

}  // namespace

TEST(CursorScript, HidesTheImageAndPressesInWithThePrimaryButton) {
    CursorScene s;
    EXPECT_FALSE(s.image->enabled());
    s.engine.input().PressPointer({100, 100});
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.scale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_FALSE(s.image->enabled()) << "the primary button alone never shows the cursor";
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.scale(), Vector3(0.8f, 0.8f, 0.8f));
    s.engine.input().ReleasePointer();
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.scale(), Vector3(1, 1, 1));
}

TEST(CursorScript, TheSecondaryButtonShowsTheImageAtThePointerUntilReleased) {
    CursorScene s;
    Input& in = s.engine.input();
    in.PressPointer({300, 400}, PointerButton::Secondary);
    s.engine.Frame(1.0f / 60);
    EXPECT_TRUE(s.image->enabled());
    EXPECT_EQ(s.position(), Vector3(300, 400, 0));

    // The secondary button is still down, so the image has to follow the pointer and not stay
    // where it was first shown.
    in.MovePointer({320, 450});
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.position(), Vector3(320, 450, 0));

    // A primary press while it is shown presses it in, and its release lets it out again.
    in.PressPointer({320, 450});
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.scale(), Vector3(0.8f, 0.8f, 0.8f));
    in.ReleasePointer();
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(s.scale(), Vector3(1, 1, 1));
    EXPECT_TRUE(s.image->enabled());

    in.PressPointer({320, 450});
    s.engine.Frame(1.0f / 60);
    // The primary button is still held when the secondary one goes up, so the return to scale 1
    // cannot come from a primary release.
    in.ReleasePointer(PointerButton::Secondary);
    s.engine.Frame(1.0f / 60);
    EXPECT_FALSE(s.image->enabled());
    EXPECT_EQ(s.scale(), Vector3(1, 1, 1)) << "the secondary release restores the scale";
    in.ReleasePointer();
}

TEST(CursorScript, ASecondFingerShowsItWhereTheFirstOneIs) {
    CursorScene s;
    Input& in = s.engine.input();
    // One finger acts like the primary button alone and shows nothing. The second finger makes the
    // image visible, but at (100, 200), where finger 4 rests, and not at its own (600, 700).
    // Lifting it hides the image although the first finger is still down.
    in.TouchDown(4, {100, 200});
    s.engine.Frame(1.0f / 60);
    EXPECT_FALSE(s.image->enabled());
    in.TouchDown(9, {600, 700});
    s.engine.Frame(1.0f / 60);
    EXPECT_TRUE(s.image->enabled());
    EXPECT_EQ(s.position(), Vector3(100, 200, 0));
    in.TouchUp(9, {600, 700});
    s.engine.Frame(1.0f / 60);
    EXPECT_FALSE(s.image->enabled());
    in.TouchUp(4, {100, 200});
}

TEST(CursorScript, TheDriversSecondaryPressShowsIt) {
    CursorScene s;
    std::ostringstream out, err;
    AutomationDriver driver{s.engine, out, err};
    ASSERT_TRUE(driver.RunStep("press 250 300 secondary", 1)) << out.str();
    // The press only changes the input state; a frame has to run before the cursor can show it.
    ASSERT_TRUE(driver.RunStep("frames 1", 2));
    EXPECT_TRUE(s.image->enabled());
    EXPECT_EQ(s.position(), Vector3(250, 300, 0));
    ASSERT_TRUE(driver.RunStep("release secondary", 3));
    ASSERT_TRUE(driver.RunStep("frames 1", 4));
    EXPECT_FALSE(s.image->enabled());
    // Both commands must be refused: "middle" is no accepted button for a press, and "primary" is
    // no accepted word after release.
    EXPECT_FALSE(driver.RunStep("press 250 300 middle", 5));
    EXPECT_FALSE(driver.RunStep("release primary", 6));
    // The two streams are joined because the test asks only that the usage text is printed, not
    // where.
    EXPECT_NE((out.str() + err.str()).find("press X Y [secondary]"), std::string::npos) << out.str();
}
