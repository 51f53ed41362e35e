#pragma once
#include <memory>

#include "platform/render/RenderBackend.hpp"

// Draws through another backend, except while `skipping`: frames that an automation script runs
// inside one call are never shown (the page shows a picture only when the call returns), so
// drawing them would only cost the script time.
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
