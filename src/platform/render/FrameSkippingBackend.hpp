#pragma once
#include <memory>

#include "platform/render/RenderBackend.hpp"

// Draws through another backend, except while `skipping`: frames that are never shown (those an
// automation script runs inside one page call, or the catch-up steps of a slow live frame) would
// only cost time if drawn.
class FrameSkippingBackend : public RenderBackend {
public:
    explicit FrameSkippingBackend(RenderBackend& inner) : inner_(inner) {}
    void Draw(const FrameDraws& frame) override {
        if (!skipping) inner_.Draw(frame);
    }
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }

    bool skipping = false;

private:
    RenderBackend& inner_;
};
