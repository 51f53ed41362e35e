/*
 * Gathers the active scene's drawables into a frame and passes it to the backend. Render drives
 * this: Collect fills frame_ by running one kind filter after another over the scene, Draw
 * consumes it, and the frame is emptied again. The backend is owned here and is replaced by a null
 * one whenever none is given, so Render needs no check.
 */
#include "platform/render/RenderSystem.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/time/Engine.hpp"

namespace {
// The kinds are exclusive, first match wins, in this order.
template <class T>
bool Is(const Component& c) {
    return ComponentKind::IsA<T>(c);
}
const ComponentKind kMeshes{&Is<MeshRenderer>};
// Each later kind repeats the exclusions before it, so a kind inserted in the middle must be
// excluded in all that follow.
const ComponentKind kSprites{[](const Component& c) { return !Is<MeshRenderer>(c) && Is<SpriteRenderer>(c); }};
const ComponentKind kLines{
    [](const Component& c) { return !Is<MeshRenderer>(c) && !Is<SpriteRenderer>(c) && Is<LineRenderer>(c); }};
const ComponentKind kTexts{[](const Component& c) {
    return !Is<MeshRenderer>(c) && !Is<SpriteRenderer>(c) && !Is<LineRenderer>(c) && Is<TextLabel>(c);
}};
const ComponentKind kParticles{[](const Component& c) {
    return !Is<MeshRenderer>(c) && !Is<SpriteRenderer>(c) && !Is<LineRenderer>(c) && !Is<TextLabel>(c) &&
           Is<ParticleSystem>(c);
}};
const ComponentKind kLights{[](const Component& c) {
    return !Is<MeshRenderer>(c) && !Is<SpriteRenderer>(c) && !Is<LineRenderer>(c) && !Is<TextLabel>(c) &&
           !Is<ParticleSystem>(c) && Is<Light>(c);
}};

// A component waiting to be destroyed can still be in the scene, so it is left out here.
bool Drawn(const Component* c) { return !c->lifecycle().destroyRequested && c->isActiveAndEnabled(); }

template <class T>
void Gather(const Scene& scene, const ComponentKind& kind, std::vector<const T*>& out) {
    scene.ForEachOfKind(kind, [&](Component* c) {
        // The cast is unchecked: T must be the type that the kind tests for.
        if (Drawn(c)) out.push_back(static_cast<const T*>(c));
    });
}
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The previous backend is destroyed here, so pointers to it end with this call.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Collect(FrameDraws& out) {
    out.Clear();
    // Checked after Clear, so without an engine the frame is empty and its scene null.
    if (!Engine::HasCurrent()) return;
    const Scene& scene = Engine::Current().activeScene();
    out.scene = &scene;
    Gather(scene, kMeshes, out.meshes);
    Gather(scene, kSprites, out.sprites);
    Gather(scene, kLines, out.lines);
    Gather(scene, kTexts, out.texts);
    scene.ForEachOfKind(kParticles, [&](Component* c) {
        auto* p = static_cast<const ParticleSystem*>(c);
        // Not done by Gather because a system with no particles is skipped too.
        if (Drawn(c) && p->particleCount() > 0) out.particles.push_back(p);
    });
    scene.ForEachOfKind(kLights, [&](Component* c) {
        auto* light = static_cast<const Light*>(c);
        // The first match is kept; later lights are still visited but change nothing.
        if (!out.light && Drawn(c) && light->type == LightType::Directional) out.light = light;
    });
}

void RenderSystem::Render() {
    if (backend_->WantsDrawables()) Collect(frame_);
    // Called even when nothing was gathered, so a backend that wants no drawables can still count
    // frames.
    backend_->Draw(frame_);
    // Drops the pointers before scene objects can go away.
    frame_.Clear();
}
