/*
 * Reads the frame step once, then hands it to each agent that is enabled and not awaiting
 * destruction.
 */
#include "platform/nav/NavigationSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/time/Engine.hpp"

namespace {
const ComponentKind kAgents{&ComponentKind::IsA<NavMeshAgent>};
}  // namespace

void NavigationSystem::AfterUpdate() {
    const float step = Time::deltaTime();
    Engine::Current().activeScene().ForEachOfKind(kAgents, [&](Component* c) {
        // The cast relies on kAgents matching only NavMeshAgent.
        if (!c->lifecycle().destroyRequested && c->isActiveAndEnabled()) static_cast<NavMeshAgent*>(c)->Step(step);
    });
}
