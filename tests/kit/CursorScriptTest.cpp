/*
 * Checks that the cursor component switches its Image off in the first frame and scales its object
 * to 0.8 while the primary button is held.
 */
#include <gtest/gtest.h>

#include "kit/CursorScript.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Image.hpp"

TEST(CursorScript, HidesTheImageAndPressesInWithThePrimaryButton) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* cursor = GameObject::Create("Cursor");
    Image* image = cursor->AddComponent<Image>();
    cursor->AddComponent<CursorScript>();
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(image->enabled());
    engine.input().PressPointer({100, 100});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(cursor->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
    // Holding must not shrink it again: a second factor of 0.8 would give 0.64.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(cursor->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(cursor->transform()->localScale(), Vector3(1, 1, 1));
}
