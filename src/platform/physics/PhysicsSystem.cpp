#include "platform/physics/PhysicsSystem.hpp"

#include "platform/core/ComponentKind.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
// The last lookup, so the queries of a frame do not search the systems each time.
const Engine* cachedEngine = nullptr;
PhysicsSystem* cachedSystem = nullptr;

using Kind = TouchTracker::Kind;

// What hears trigger stays; a message mask can differ between two components of one class.
const ComponentKind kStayListeners{[](const Component& c) {
                                       return (c.handledMessages() & Component::kTriggerStay) != 0;
                                   },
                                   false};

// Most scenes have no one listening to stays, and then a crowd's stays need not be listed at all.
bool AnyoneHearsStays() {
    if (!Engine::HasCurrent()) return true;
    bool heard = false;
    Engine::Current().activeScene().ForEachOfKind(kStayListeners, [&](Component*) { heard = true; });
    return heard;
}

using Handler = void (Component::*)(Collider*);

struct Message {
    Handler handler;
    std::uint8_t bit;
};

Message MessageFor(Kind kind, bool trigger) {
    if (trigger) {
        if (kind == Kind::Enter) return {&Component::OnTriggerEnter, Component::kTriggerEnter};
        if (kind == Kind::Stay) return {&Component::OnTriggerStay, Component::kTriggerStay};
        return {&Component::OnTriggerExit, Component::kTriggerExit};
    }
    if (kind == Kind::Enter) return {&Component::OnCollisionEnter, Component::kCollisionEnter};
    return {&Component::OnCollisionExit, Component::kCollisionExit};
}
}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {
    cachedEngine = nullptr;
    cachedSystem = nullptr;
}

PhysicsSystem::~PhysicsSystem() {
    cachedEngine = nullptr;
    cachedSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    const Engine& engine = Engine::Current();
    if (&engine != cachedEngine) {
        cachedEngine = &engine;
        cachedSystem = engine.GetSystem<PhysicsSystem>();
    }
    return cachedSystem;
}

void PhysicsSystem::FixedStep(float step) {
    world_->Step(step);
    auto alive = [this](int slot, std::uint32_t serial) { return world_->IsLive(slot, serial); };
    scratch_.clear();
    world_->CollectTriggerTouches(scratch_);
    events_.clear();
    triggers_.Update(scratch_, alive, events_, AnyoneHearsStays());
    SendTouches(events_, true);
    if (world_->hasDynamicBodies() || collisions_.touching() > 0) {
        scratch_.clear();
        world_->CollectCollisionTouches(scratch_);
        events_.clear();
        collisions_.Update(scratch_, alive, events_);
        SendTouches(events_, false);
    }
}

void PhysicsSystem::SendTouches(const std::vector<TouchTracker::Event>& events, bool triggers) {
    const PhysicsWorld& world = *world_;
    // Telling whether anyone listens reads the objects, scattered in memory: ask for the objects
    // of an event a little ahead while this one is handled. Their message mask is their last field.
    constexpr std::size_t kAhead = 8;
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (index + kAhead < events.size()) {
            const TouchTracker::Pair& ahead = events[index + kAhead].pair;
            if (const GameObject* a = world.ObjectOfLive(ahead.slotA))
                __builtin_prefetch(reinterpret_cast<const char*>(a) + sizeof(GameObject) - 1);
            if (const GameObject* b = world.ObjectOfLive(ahead.slotB))
                __builtin_prefetch(reinterpret_cast<const char*>(b) + sizeof(GameObject) - 1);
        }
        const TouchTracker::Event& e = events[index];
        if (!triggers && e.kind == Kind::Stay) continue;
        const int slots[2] = {e.pair.slotA, e.pair.slotB};
        const std::uint32_t serials[2] = {TouchTracker::SerialA(e.pair), TouchTracker::SerialB(e.pair)};
        Collider* colliders[2] = {world.ColliderAt(slots[0], serials[0]), world.ColliderAt(slots[1], serials[1])};
        if (!colliders[0] || !colliders[1]) continue;
        // A receiver may take a collider, a body or a whole object out of the world (freed objects
        // always leave it first): after any departure everything is looked up again.
        std::uint64_t seen = world.departures();
        const Message message = MessageFor(e.kind, triggers);
        GameObject* receivers[2][2] = {{world.ObjectOf(slots[0]), world.BodyObjectBeside(slots[0])},
                                       {world.ObjectOf(slots[1]), world.BodyObjectBeside(slots[1])}};
        // Most objects listen to few messages (stays hardly ever): most events reach no one.
        bool heard = false;
        for (auto& side : receivers)
            for (GameObject* object : side) heard = heard || (object && (object->handledMessages() & message.bit));
        if (!heard) continue;
        for (int side = 0; side < 2; ++side) {
            const int self = slots[side];
            // The first side's receivers may have moved colliders between bodies.
            if (side == 1) receivers[1][1] = world.BodyObjectBeside(self);
            for (int r = 0; r < 2; ++r) {
                GameObject* object = receivers[side][r];
                if (!object || !(object->handledMessages() & message.bit)) continue;
                for (std::size_t i = 0; i < object->components().size(); ++i) {
                    Component* c = object->components()[i].get();
                    if (!(c->handledMessages() & message.bit)) continue;
                    (c->*message.handler)(colliders[1 - side]);
                    if (world.departures() != seen) {
                        seen = world.departures();
                        if (!world.IsLive(slots[0], serials[0]) || !world.IsLive(slots[1], serials[1])) goto next;
                        if (r == 1 && world.BodyObjectBeside(self) != object) break;
                    }
                }
            }
        }
    next:;
    }
}
