#pragma once
#include <memory>

#include "platform/physics/world/PhysicsWorld.hpp"
#include "platform/physics/world/TouchTracker.hpp"
#include "platform/time/EngineSystem.hpp"

class GameObject;

// The engine's physics: one world per engine, stepped once per fixed step, followed by the
// trigger and contact messages.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The current engine's system, or none when it runs without one.
    static PhysicsSystem* Find();

    PhysicsWorld& world() { return *world_; }

    void FixedStep(float step) override;

private:
    void SendTouches(const std::vector<TouchTracker::Event>& events, bool triggers);

    std::unique_ptr<PhysicsWorld> world_;
    TouchTracker triggers_;
    TouchTracker collisions_;
    std::vector<TouchTracker::Pair> scratch_;
    std::vector<TouchTracker::Event> events_;
};
