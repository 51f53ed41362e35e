#include "platform/physics2d/Physics2DSystem.hpp"

#include <algorithm>

#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/time/Engine.hpp"

Physics2DSystem::~Physics2DSystem() {
    // A body left behind must not call back into a system that is gone.
    for (Rigidbody2D* body : bodies_) body->system_ = nullptr;
}

Physics2DSystem* Physics2DSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<Physics2DSystem>();
}

void Physics2DSystem::Add(Rigidbody2D* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void Physics2DSystem::Remove(Rigidbody2D* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void Physics2DSystem::FixedStep(float step) {
    // A step may move objects whose scripts enable or disable bodies; step a snapshot.
    const std::vector<Rigidbody2D*> snapshot = bodies_;
    for (Rigidbody2D* body : snapshot)
        if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) body->Step(step, gravity);
}
