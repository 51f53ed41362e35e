/*
 * Checks how anchors, pivot, offset and size become a rectangle in screen pixels. Tests set the
 * screen size, build a canvas designed for 1080×1920 and compare the resulting rectangles with
 * values worked out by hand. The canvas scale factor links reference units to pixels, and y grows
 * upwards. The last test goes the other way, from a pixel to an anchored position.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UITestScene.hpp"
#include "platform/time/Engine.hpp"

using namespace uitest;

namespace {
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The builder is called once per scale factor, each time with a new canvas, and returns the
// rectangle to measure. That pointer is valid only while the engine of that round lives.
struct LayoutCase {
    const char* name;
    std::function<RectTransform*(GameObject* canvas)> build;
    Rect atReference;  // the rectangle on a 1080×1920 screen
};
}  // namespace

TEST(RectTransform, AnchoredLayoutAtReferenceAndHalfResolution) {
    const LayoutCase cases[] = {
        {"centred and offset",
         [](GameObject* c) {
             // Anchors and pivot are in the middle by default: 540 + 100 is the centre in x, and
             // minus half the width gives 540; 960 - 50 - 50 gives 860.
             return RectTransform::Of(MakeRect("A", c, {100, -50}, {200, 100}));
         },
         Rect(540, 860, 200, 100)},
        {"top-right corner",
         [](GameObject* c) {
             // The pivot is the top-right corner, so the size extends left and down from it: 1080
             // - 20 - 300 = 760 and 1920 - 30 - 120 = 1770.
             auto* rt = RectTransform::Of(MakeRect("A", c, {-20, -30}, {300, 120}));
             rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
             return rt;
         },
         Rect(760, 1770, 300, 120)},
        {"stretched with margins",
         [](GameObject* c) {
             // With the anchors apart, the size is added to the span between them: 1080 - 40 =
             // 1040, which leaves a margin of 20 on each side.
             auto* rt = RectTransform::Of(MakeRect("A", c, {0, 0}, {-40, -40}));
             rt->anchorMin = {0, 0};
             rt->anchorMax = {1, 1};
             return rt;
         },
         Rect(20, 20, 1040, 1880)},
        {"bottom strip inside a nested panel",
         [](GameObject* c) {
             auto* panel = RectTransform::Of(MakeRect("Panel", c, {100, 200}, {400, 400}));
             panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
             // Width 0 means exactly the width of the panel, as the anchors span it; the height of
             // 50 is absolute because both anchors have the same y.
             auto* strip = RectTransform::Of(MakeRect("Strip", panel->gameObject(), {0, 0}, {0, 50}));
             strip->anchorMin = {0, 0};
             strip->anchorMax = {1, 0};
             strip->pivot = {0.5f, 0};
             return strip;
         },
         Rect(100, 200, 400, 50)},
        {"through a plain object without a rectangle",
         [](GameObject* c) {
             // The group has no rectangle, so the child is anchored to that of the canvas, and its
             // corner lands at the origin.
             GameObject* group = GameObject::Create("Group", c->transform());
             auto* rt = RectTransform::Of(MakeRect("A", group, {0, 0}, {100, 100}));
             rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
             return rt;
         },
         Rect(0, 0, 100, 100)},
        {"scaled parent",
         [](GameObject* c) {
             // The parent's scale applies to the child's offset as well as its size: 50 becomes
             // 100 and 100 becomes 200.
             GameObject* panel = MakeRect("Panel", c, {0, 0}, {200, 200});
             panel->transform()->SetLocalScale({2, 2, 1});
             return RectTransform::Of(MakeRect("A", panel, {50, 0}, {100, 100}));
         },
         Rect(540 + 100 - 100, 960 - 100, 200, 200)},
    };
    // A new engine per round keeps screen size and scene from carrying over. The same layouts must
    // come out at half size on a 540×960 screen.
    for (const float factor : {1.0f, 0.5f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at factor " + std::to_string(factor));
            Engine engine;
            engine.NewScene("Test");
            engine.input().screenWidth = static_cast<int>(1080 * factor);
            engine.input().screenHeight = static_cast<int>(1920 * factor);
            GameObject* canvas = MakeCanvas();
            EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), factor);
            RectTransform* rt = c.build(canvas);
            const Rect& e = c.atReference;
            ExpectRect(rt->ScreenRect(), e.x * factor, e.y * factor, e.width * factor, e.height * factor);
            EXPECT_TRUE(rt->Contains(e.center() * factor));
            // One reference unit beyond the top-right corner on both axes.
            EXPECT_FALSE(rt->Contains((e.max() + Vector2(1, 1)) * factor));
        }
    }
}

TEST(RectTransform, OffAspectScreenFitsTheReferenceAndStretchesToTheEdges) {
    Engine engine;
    engine.NewScene("Test");
    engine.input().screenWidth = 1080;
    engine.input().screenHeight = 1080;  // wider than 9:16: height limits the scale
    GameObject* canvas = MakeCanvas();
    // The smaller ratio wins: 1080 / 1080 is 1, but 1080 / 1920 is 0.5625. The canvas still covers
    // the whole screen, and the 100-unit box shrinks to 56.25 pixels around the centre at 540.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5625f);
    ExpectRect(RectTransform::Of(canvas)->ScreenRect(), 0, 0, 1080, 1080);

    auto* full = RectTransform::Of(MakeRect("Full", canvas, {0, 0}, {0, 0}));
    full->Stretch();
    ExpectRect(full->ScreenRect(), 0, 0, 1080, 1080);
    ExpectRect(RectTransform::Of(MakeRect("Box", canvas, {0, 0}, {100, 100}))->ScreenRect(), 540 - 28.125f,
               540 - 28.125f, 56.25f, 56.25f);
}

TEST(RectTransform, AnchoredPositionForPutsThePivotOnThePixel) {
    Engine engine;
    engine.NewScene("Test");
    engine.input().screenWidth = 540;
    engine.input().screenHeight = 960;
    auto* rt = RectTransform::Of(MakeRect("A", MakeCanvas(), {0, 0}, {100, 100}));
    // The scale is 0.5 and the anchor sits at the screen centre (270, 480), so x is (100 - 270) /
    // 0.5 = -340 and y is (700 - 480) / 0.5 = 440.
    rt->anchoredPosition = rt->AnchoredPositionFor({100, 700});
    EXPECT_EQ(rt->anchoredPosition, Vector2(-340, 440));
    EXPECT_EQ(rt->ScreenRect().center(), Vector2(100, 700));
}
