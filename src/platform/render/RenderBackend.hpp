#pragma once
#include "platform/render/FrameDraws.hpp"

// Turns a frame's drawables into pixels. The camera is read by the backend itself (the scene's
// main camera); the GLES3 backend lives in render/gles3 and the null one draws nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameDraws& frame) = 0;
    // The drawable size in pixels; a null backend reports the size it was given.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A backend that draws nothing is spared the gathering of the frame's drawables.
    virtual bool WantsDrawables() const { return true; }
};
