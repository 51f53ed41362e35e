#pragma once
#include <memory>

#include "platform/render/FrameDraws.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/time/EngineSystem.hpp"

// Gathers the active scene's drawables once per frame, after destruction, and hands them to the
// backend (a null one until the app installs a real one).
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    void Render() override;
    // Fills `out` from the current engine's active scene.
    static void Collect(FrameDraws& out);

private:
    std::unique_ptr<RenderBackend> backend_;
    FrameDraws frame_;  // kept to reuse its storage; emptied after each draw
};
