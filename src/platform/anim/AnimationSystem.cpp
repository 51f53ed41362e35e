#include "platform/anim/AnimationSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
// One list for both, so they move on in creation order as before; the second kind only tells
// them apart.
const ComponentKind kAnimated{
    [](const Component& c) { return ComponentKind::IsA<Animator>(c) || ComponentKind::IsA<ParticleSystem>(c); }};
const ComponentKind kAnimators{&ComponentKind::IsA<Animator>};
}  // namespace

void AnimationSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    Engine::Current().activeScene().ForEachOfKind(kAnimated, [&](Component* c) {
        if (c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        if (kAnimators.Matches(*c)) {
            auto* a = static_cast<Animator*>(c);
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        } else {
            auto* p = static_cast<ParticleSystem*>(c);
            p->Advance(p->useUnscaledTime ? unscaled : scaled);
        }
    });
}
