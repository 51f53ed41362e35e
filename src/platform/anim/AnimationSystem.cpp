#include "platform/anim/AnimationSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

void AnimationSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    Engine::Current().activeScene().ForEachLiveComponent([&](Component* c) {
        if (c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        if (auto* a = dynamic_cast<Animator*>(c))
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c))
            p->Advance(p->useUnscaledTime ? unscaled : scaled);
    });
}
