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

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Collect(FrameDraws& out) {
    out.Clear();
    if (!Engine::HasCurrent()) return;
    const Scene& scene = Engine::Current().activeScene();
    out.scene = &scene;
    scene.ForEachLiveComponent([&](Component* c) {
        if (c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) out.meshes.push_back(m);
        else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) out.sprites.push_back(s);
        else if (auto* l = dynamic_cast<LineRenderer*>(c)) out.lines.push_back(l);
        else if (auto* t = dynamic_cast<TextLabel*>(c)) out.texts.push_back(t);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
            if (p->particleCount() > 0) out.particles.push_back(p);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (!out.light && light->type == LightType::Directional) out.light = light;
        }
    });
}

void RenderSystem::Render() {
    Collect(frame_);
    backend_->Draw(frame_);
    frame_.Clear();
}
