#include "platform/physics/PhysicsSystem.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Engine.hpp"

namespace {
// The last lookup, so the queries of a frame do not search the systems each time.
const Engine* cachedEngine = nullptr;
PhysicsSystem* cachedSystem = nullptr;

using Kind = TouchTracker::Kind;

template <class Call>
void SendToObject(GameObject* object, Call&& call) {
    Ref<GameObject> alive(object);
    // Index loop: a receiver may add components; the Ref notices an object freed on the way.
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) call(object->components()[i].get());
}

void SendTouch(Component* c, Kind kind, bool trigger, Collider* other) {
    if (trigger) {
        if (kind == Kind::Enter) c->OnTriggerEnter(other);
        else if (kind == Kind::Stay) c->OnTriggerStay(other);
        else c->OnTriggerExit(other);
    } else {
        if (kind == Kind::Enter) c->OnCollisionEnter(other);
        else if (kind == Kind::Exit) c->OnCollisionExit(other);
    }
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

void PhysicsSystem::OnSceneUnloading(Scene&) {
    // The scene's colliders leave the world one by one as they are disabled; what stays is the
    // press, which must not reach an object of the next scene.
    pressed_ = nullptr;
}

void PhysicsSystem::FixedStep(float step) {
    world_->Step(step);
    auto alive = [this](int slot, std::uint32_t serial) { return world_->IsLive(slot, serial); };
    scratch_.clear();
    world_->CollectTriggerTouches(scratch_);
    events_.clear();
    triggers_.Update(scratch_, alive, events_);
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
    for (const TouchTracker::Event& e : events) {
        if (!triggers && e.kind == Kind::Stay) continue;
        const int slots[2] = {e.pair.slotA, e.pair.slotB};
        const std::uint32_t serials[2] = {TouchTracker::SerialA(e.pair), TouchTracker::SerialB(e.pair)};
        // A receiver may take either collider (or its object) out of the world: both are checked
        // before every call. Freed objects always leave the world first, so this guards them too.
        auto live = [&] { return world.IsLive(slots[0], serials[0]) && world.IsLive(slots[1], serials[1]); };
        for (int side = 0; side < 2 && live(); ++side) {
            const int self = slots[side];
            Collider* other = world.ColliderAt(slots[1 - side], serials[1 - side]);
            GameObject* receivers[2] = {world.ColliderAt(self, serials[side])->gameObject(), world.BodyObjectBeside(self)};
            for (GameObject* object : receivers) {
                if (!object) continue;
                for (std::size_t i = 0; i < object->components().size(); ++i) {
                    if (!live() || (object == receivers[1] && world.BodyObjectBeside(self) != object)) break;
                    SendTouch(object->components()[i].get(), e.kind, triggers, other);
                }
            }
        }
    }
}

void PhysicsSystem::DeliverPointer() {
    Input& input = Input::Current();
    if (input.pointerDown() && !input.pressTakenByControl) {
        if (Camera* camera = Camera::main()) {
            const Vector2 pointer = input.pointer();
            RaycastHit hit;
            if (Physics::Raycast(camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0)), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers)) {
                GameObject* object = hit.collider->gameObject();
                pressed_ = object;
                SendToObject(object, [](Component* c) { c->OnMouseDown(); });
            }
        }
    }
    if (input.pointerUp()) {
        if (GameObject* object = pressed_.get()) {
            pressed_ = nullptr;
            SendToObject(object, [](Component* c) { c->OnMouseUp(); });
        }
    }
}
