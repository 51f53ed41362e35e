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

void SendTouch(GameObject* object, Kind kind, bool trigger, Collider* other) {
    Ref<Collider> otherAlive(other);
    SendToObject(object, [&](Component* c) {
        if (!otherAlive) return;
        if (trigger) {
            if (kind == Kind::Enter) c->OnTriggerEnter(other);
            else if (kind == Kind::Stay) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        } else {
            if (kind == Kind::Enter) c->OnCollisionEnter(other);
            else if (kind == Kind::Exit) c->OnCollisionExit(other);
        }
    });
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
    for (const TouchTracker::Event& e : events) {
        if (!triggers && e.kind == Kind::Stay) continue;
        const std::uint32_t serialA = TouchTracker::SerialA(e.pair), serialB = TouchTracker::SerialB(e.pair);
        // Each side is looked up again before its message: an earlier receiver may have removed it.
        for (int side = 0; side < 2; ++side) {
            Collider* self = world_->ColliderAt(side ? e.pair.slotB : e.pair.slotA, side ? serialB : serialA);
            Collider* other = world_->ColliderAt(side ? e.pair.slotA : e.pair.slotB, side ? serialA : serialB);
            if (!self || !other) break;
            GameObject* bodyObject = world_->BodyObjectBeside(side ? e.pair.slotB : e.pair.slotA);
            Ref<GameObject> body(bodyObject);
            SendTouch(self->gameObject(), e.kind, triggers, other);
            if (body && world_->IsLive(side ? e.pair.slotA : e.pair.slotB, side ? serialA : serialB))
                SendTouch(body.get(), e.kind, triggers, other);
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
