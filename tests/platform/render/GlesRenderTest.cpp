/*
 * Renders a small scene through the GLES backend in a real window and judges it by the captured
 * pixels; it is built only when VL_HAS_DEVICE is defined. The fixture needs a display first, then
 * the window, then the backend, which it hands to the engine's render system. The test projects
 * world points with the camera and samples the picture there, so projection and drawing must
 * agree. For the text it compares the label's rectangle before and after a change of wording.
 */
#if defined(VL_HAS_DEVICE)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/glfw/GlfwWindow.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/VirtualDisplay.hpp"
#include "platform/render/gles3/GlesRenderBackend.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
struct Pixel {
    int r, g, b;
};

class GlesRenderTest : public testing::Test {
protected:
    void SetUp() override {
        // A machine without a display skips the test, while a window that fails to open on a
        // working display is a failure.
        if (!display.ready()) GTEST_SKIP() << display.why();
        window = std::make_unique<GlfwWindow>(engine, "GlesRenderTest");
        ASSERT_TRUE(window->open()) << window->error();
        auto backend = std::make_unique<GlesRenderBackend>(window->framebufferWidth(), window->framebufferHeight());
        // Keeps a plain pointer for captures and statistics, taken before ownership moves to the
        // render system. It must not be used once that backend is replaced.
        gpu = backend.get();
        engine.GetSystem<RenderSystem>()->SetBackend(std::move(backend));
        engine.NewScene("Render");
    }
    // This runs even when SetUp skipped or failed early; `gpu` is then still null and there is no
    // backend to remove.
    void TearDown() override {
        // The GL objects go before the context does.
        if (gpu) engine.GetSystem<RenderSystem>()->SetBackend(nullptr);
    }

    Pixel At(const std::vector<unsigned char>& picture, float screenX, float screenY) const {
        const int w = gpu->width(), h = gpu->height();
        const int x = std::clamp(static_cast<int>(screenX), 0, w - 1);
        // Screen y counts upwards, so the row is flipped: with a height of 720, screenY 5 reads
        // row 714. Clamping makes points outside the picture read its nearest edge pixel.
        const int row = std::clamp(h - 1 - static_cast<int>(screenY), 0, h - 1);  // pictures are stored top row first
        // Four bytes per pixel; the fourth is not compared.
        const unsigned char* p = &picture[(static_cast<std::size_t>(row) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // A fingerprint of a screen rectangle, and how many of its pixels differ from `background`.
    std::pair<unsigned long long, int> Region(const std::vector<unsigned char>& picture, const Rect& r,
                                              Pixel background) const {
        unsigned long long hash = 0;
        int differing = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Pixel p = At(picture, static_cast<float>(x), static_cast<float>(y));
                // Packs the colour into one number, so (1, 2, 3) becomes 66051, and mixes it in an
                // order-dependent way: the same pixels in other places give another hash. Overflow
                // simply wraps, as the type is unsigned.
                hash = hash * 31 + static_cast<unsigned>(p.r * 65536 + p.g * 256 + p.b);
                // The three channel differences are added up, so being off by 10 in each channel
                // gives 30 and still counts as background.
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 30)
                    ++differing;
            }
        return {hash, differing};
    }

    // Member order matters. The display is built first, so DISPLAY is set before a window opens,
    // and destroyed last, after the window and the engine.
    VirtualDisplay display;
    Engine engine;
    std::unique_ptr<GlfwWindow> window;
    GlesRenderBackend* gpu = nullptr;
};
}  // namespace

TEST_F(GlesRenderTest, DrawsTheBoxWhereTheCameraSeesItAndTheOverlayTextOnTop) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.25f, 1);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({30, 20, 0});
    sun->AddComponent<Light>();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({2, 1, 0});
    box->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    Primitives::AddMesh(box, PrimitiveType::Box, Color(0.9f, 0.1f, 0.1f));
    // Repeats of one mesh in other colours: one instanced call.
    for (int i = 0; i < 4; ++i) {
        GameObject* small = GameObject::Create("Small");
        small->transform()->SetPosition({-3.0f + static_cast<float>(i) * 0.8f, -3, 0});
        small->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
        Primitives::AddMesh(small, PrimitiveType::Box, Color(0.1f, 0.8f, 0.2f));
    }
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>();
    hud->AddComponent<RectTransform>();
    GameObject* label = GameObject::Create("Label", hud->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.1f};
    rt->sizeDelta = {900, 220};
    auto* text = label->AddComponent<Text>("111");
    text->fontSize = 150;
    engine.Frame(1.0f / 60);

    const std::vector<unsigned char> first = gpu->Capture();
    // Row 4 from the top and column 5, a corner that the boxes and the label leave free.
    const Pixel background = At(first, 5, static_cast<float>(gpu->height() - 5));
    // The camera's background of 0.1 and 0.25 scales to 25.5 and 63.75 out of 255.
    EXPECT_NEAR(background.r, 26, 3);
    EXPECT_NEAR(background.b, 64, 3);

    const Vector2 boxOnScreen = camera->WorldToScreenPixel(box->transform()->position());
    const Pixel onBox = At(first, boxOnScreen.x, boxOnScreen.y);
    EXPECT_GT(onBox.r, 90) << "lit red box at its place on the screen";
    EXPECT_LT(onBox.g, 60);
    EXPECT_LT(onBox.b, 60);
    // The box's position with x negated. A picture flipped left to right would show red here,
    // although the box itself was found above.
    const Vector2 mirrored = camera->WorldToScreenPixel({-2, 1, 0});
    const Pixel empty = At(first, mirrored.x, mirrored.y);
    EXPECT_NEAR(empty.r, background.r, 3) << "nothing drawn where nothing is";
    EXPECT_GE(gpu->lastStats().instancedDraws, 1);
    // One large box and four small ones; the label is not part of this count.
    EXPECT_EQ(gpu->lastStats().meshesDrawn, 5);

    const Rect labelRect = rt->ScreenRect();
    // Nothing but the text changes between the two captures, so a different fingerprint of this
    // rectangle comes from the glyphs.
    const auto before = Region(first, labelRect, background);
    EXPECT_GT(before.second, 50) << "the label's glyphs are drawn";
    text->text = "W8W8";
    engine.Frame(1.0f / 60);
    const auto after = Region(gpu->Capture(), labelRect, background);
    EXPECT_NE(before.first, after.first) << "new text, new pixels";
    EXPECT_GT(after.second, before.second) << "wider glyphs cover more";
}
#endif
