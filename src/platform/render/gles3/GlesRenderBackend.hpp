#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.hpp"

// Draws frames with OpenGL ES 3.0 into the current context's default framebuffer: the world
// through the scene's main camera (lit meshes, blob shadows, wires, sprites, particles, world
// text), then the screen overlay on top. Needs a current GLES 3 context for its whole life.
class GlesRenderBackend : public RenderBackend {
public:
    struct Stats {
        int drawCalls = 0;
        int instancedDraws = 0;  // mesh calls that drew more than one renderer
        int meshesDrawn = 0;
        int quads = 0;  // flat quads: shadows, wires, sprites, particles, glyphs, overlay
    };

    GlesRenderBackend(int width, int height);
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    void Draw(const FrameDraws& frame) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    // The drawable size in pixels (the window's framebuffer).
    void SetSize(int width, int height);

    // Called after each frame is drawn; the window host presents it there.
    std::function<void()> afterDraw;
    // In stats mode each frame waits for the GPU, so frame times include its work.
    bool finishEachFrame = false;

    // Draws the current engine's scene once more, without presenting, and reads it back: rows
    // top first, RGBA, opaque.
    std::vector<unsigned char> Capture();
    bool SaveScreenshot(const std::string& path, std::string* error);

    const Stats& lastStats() const { return stats_; }

private:
    struct Passes;
    void Render(const FrameDraws& frame);

    int width_, height_;
    std::unique_ptr<Passes> passes_;
    Stats stats_;
};
