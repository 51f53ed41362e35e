#pragma once
#include <cstddef>

#include "platform/render/RenderBackend.hpp"

// Draws nothing; counts what it was asked to draw, for tests and headless runs.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    void Draw(const FrameDraws& frame) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    long long framesDrawn() const { return framesDrawn_; }
    std::size_t lastMeshes() const { return lastMeshes_; }
    std::size_t lastSprites() const { return lastSprites_; }
    std::size_t lastLines() const { return lastLines_; }
    std::size_t lastTexts() const { return lastTexts_; }
    std::size_t lastParticles() const { return lastParticles_; }
    bool lastHadLight() const { return lastHadLight_; }

private:
    int width_, height_;
    long long framesDrawn_ = 0;
    std::size_t lastMeshes_ = 0, lastSprites_ = 0, lastLines_ = 0, lastTexts_ = 0, lastParticles_ = 0;
    bool lastHadLight_ = false;
};
