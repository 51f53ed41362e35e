/*
 * Turns one collected frame into GL calls in a fixed order: clear, meshes, blob shadows, other
 * world quads, then the overlay in pixels. Render does this for both Draw, which then runs the
 * present callback, and Capture, which reads the pixels back instead. The flat passes share one
 * quad batch, filled and flushed once per GL state they need. The mesh pass runs first because its
 * depth hides world quads behind it and its list of glowing renderers feeds the halos.
 */
#include "platform/render/gles3/GlesRenderBackend.hpp"

#include <GLES3/gl3.h>

#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameDraws.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gles3/BlobShadows.hpp"
#include "platform/render/gles3/DriverAllocations.hpp"
#include "platform/render/gles3/FlatShaders.hpp"
#include "platform/render/gles3/GlowHalos.hpp"
#include "platform/render/gles3/MeshPass.hpp"
#include "platform/render/gles3/MotionLookup.hpp"
#include "platform/render/gles3/OverlayPass.hpp"
#include "platform/render/gles3/PngFile.hpp"
#include "platform/render/gles3/QuadBatch.hpp"
#include "platform/render/gles3/RenderView.hpp"
#include "platform/render/gles3/SdfFont.hpp"
#include "platform/render/gles3/WorldQuads.hpp"
#include "platform/time/Engine.hpp"

// Defined here so the header needs no more than a forward declaration; whatever destroys it must
// therefore be in this file, where the type is complete.
struct GlesRenderBackend::Passes {
    MeshPass meshes;
    FlatShaders flat;
    QuadBatch batch;
    SdfFont font;
    MotionLookup motions;
    FrameDraws captured;
};

GlesRenderBackend::GlesRenderBackend(int width, int height) : width_(width), height_(height) {
    DriverAllocations driver;  // shader compilation
    passes_ = std::make_unique<Passes>();
}

GlesRenderBackend::~GlesRenderBackend() {
    DriverAllocations driver;
    // Reset by hand while the guard lives: left to the member's own destruction, the passes would
    // go after the guard had ended.
    passes_.reset();
}

void GlesRenderBackend::SetSize(int width, int height) {
    // Sizes below 1 become 1, so the overlay's orthographic matrix gets no empty range from here.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void GlesRenderBackend::Draw(const FrameDraws& frame) {
    Render(frame);
    // Waits before the callback, so the measured wait covers the drawing and not the presenting.
    if (finishEachFrame) glFinish();
    if (afterDraw) afterDraw();
}

void GlesRenderBackend::Render(const FrameDraws& frame) {
    DriverAllocations driver;  // the driver compiles shader variants on first use
    Passes& p = *passes_;
    stats_ = {};
    glViewport(0, 0, width_, height_);
    const Camera* camera = frame.scene ? Camera::main() : nullptr;
    const Color sky = camera ? camera->backgroundColor : Color(0.08f, 0.09f, 0.11f, 1);
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    RenderView view;
    view.time = Engine::HasCurrent() ? Time::unscaledTime() : 0.0f;
    if (camera) {
        const Transform* t = camera->transform();
        // The camera matrix stands on the right because it applies to the world position first,
        // the projection after it.
        view.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        view.cameraPosition = t->position();
        view.cameraRight = t->right();
        view.cameraUp = t->up();
        view.cameraForward = t->forward();
        view.cameraRotation = Matrix4x4::Rotate(t->rotation());
        if (frame.light) {
            view.hasLight = true;
            view.shadows = frame.light->shadows;
            view.lightDirection = frame.light->transform()->forward();
            view.lightColor = frame.light->color * frame.light->intensity;
            view.ambient = frame.light->ambient;
        }
        glEnable(GL_DEPTH_TEST);
        // Fragments at exactly the depth already stored pass too, which the default GL_LESS would
        // reject.
        glDepthFunc(GL_LEQUAL);
        MeshPass::Stats meshStats;
        p.meshes.Draw(frame, view, p.motions, meshStats);
        stats_.drawCalls += meshStats.drawCalls;
        stats_.instancedDraws = meshStats.instancedDraws;
        stats_.meshesDrawn = meshStats.meshesDrawn;
    }

    if (p.flat.valid()) {
        glActiveTexture(GL_TEXTURE0);
        p.font.Bind();
        glEnable(GL_BLEND);
        // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // World quads are still tested against the meshes' depth but write none, so among
        // themselves the order of adding decides what lies on top.
        glDepthMask(GL_FALSE);
        if (camera) {
            p.flat.SetMatrix(view.viewProjection);
            // Shadows lie on the floor: pulled towards the camera so the floor does not cover them.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -4);
            // Shadows get a flush of their own because the polygon offset acts when quads are
            // drawn, not when they are added; it must still be enabled at the flush.
            BlobShadows::Add(frame, view, p.batch);
            stats_.quads += static_cast<int>(p.batch.quadCount());
            stats_.drawCalls += p.batch.Flush(p.flat);
            glDisable(GL_POLYGON_OFFSET_FILL);
            GlowHalos::Add(p.meshes.glowing(), view, p.batch);
            WorldQuads::AddLines(frame, view, p.batch);
            WorldQuads::AddSprites(frame, view, p.motions, p.batch);
            WorldQuads::AddParticles(frame, view, p.batch);
            WorldQuads::AddTexts(frame, view, p.motions, p.font, p.batch);
            p.font.Bind();  // glyphs met for the first time this frame
            stats_.quads += static_cast<int>(p.batch.quadCount());
            stats_.drawCalls += p.batch.Flush(p.flat);
        }
        if (frame.scene) {
            // The overlay ignores depth and needs a scene but no camera. Its units are pixels,
            // with the origin at the bottom left and y going up.
            glDisable(GL_DEPTH_TEST);
            const Matrix4x4 pixels = Matrix4x4::Ortho(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1,
                                                      1);
            p.flat.SetMatrix(pixels);
            OverlayPass::Add(*frame.scene, p.font, p.batch);
            p.font.Bind();
            stats_.quads += static_cast<int>(p.batch.quadCount());
            stats_.drawCalls += p.batch.Flush(p.flat);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Cleared only here, since meshes, sprites and texts all take their motions from it during the
    // frame.
    p.motions.Clear();
    p.meshes.EndFrame();
}

std::vector<unsigned char> GlesRenderBackend::Capture() {
    // Renders afresh rather than reading the last frame, whose pixels may be undefined once
    // presented. Going past Draw keeps the present callback from running.
    RenderSystem::Collect(passes_->captured);
    Render(passes_->captured);
    passes_->captured.Clear();
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    std::vector<unsigned char> raw(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<unsigned char> rows(raw.size());
    // With h = 3, output row 0 comes from raw row 2 and output row 2 from raw row 0.
    for (std::size_t y = 0; y < h; ++y)
        std::copy(raw.begin() + static_cast<long>((h - 1 - y) * w * 4),
                  raw.begin() + static_cast<long>((h - y) * w * 4), rows.begin() + static_cast<long>(y * w * 4));
    // Blended meshes can leave alpha below 1 in the framebuffer, so it is overwritten to keep the
    // picture opaque.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

bool GlesRenderBackend::SaveScreenshot(const std::string& path, std::string* error) {
    return PngFile::Write(path, width_, height_, Capture(), error);
}
