#pragma once
#include <cstddef>

#include "platform/render/RenderBackend.hpp"

// Draws nothing, for tests and headless runs. With `countDrawables` it is handed the frame's
// drawables and counts them; without, a headless frame skips gathering them at all.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 1080, int height = 1920, bool countDrawables = false)
        : width_(width), height_(height), countDrawables_(countDrawables) {}

    void Draw(const FrameDraws& frame) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool WantsDrawables() const override { return countDrawables_; }

    long long framesDrawn() const { return framesDrawn_; }
    std::size_t lastMeshes() const { return lastMeshes_; }
    std::size_t lastSprites() const { return lastSprites_; }
    std::size_t lastLines() const { return lastLines_; }
    std::size_t lastTexts() const { return lastTexts_; }
    std::size_t lastParticles() const { return lastParticles_; }
    bool lastHadLight() const { return lastHadLight_; }

private:
    int width_, height_;
    bool countDrawables_;
    long long framesDrawn_ = 0;
    std::size_t lastMeshes_ = 0, lastSprites_ = 0, lastLines_ = 0, lastTexts_ = 0, lastParticles_ = 0;
    bool lastHadLight_ = false;
};
