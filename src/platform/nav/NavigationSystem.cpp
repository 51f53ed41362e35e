#include "platform/nav/NavigationSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/time/Engine.hpp"

void NavigationSystem::AfterUpdate() {
    const float step = Time::deltaTime();
    Engine::Current().activeScene().ForEachLiveComponent([&](Component* c) {
        if (c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        if (auto* agent = dynamic_cast<NavMeshAgent*>(c)) agent->Step(step);
    });
}
