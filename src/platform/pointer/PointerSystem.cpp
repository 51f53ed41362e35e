#include "platform/pointer/PointerSystem.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/pointer/PressRelay.hpp"
#include "platform/render/Camera.hpp"

namespace {
// Unlike trigger messages, pointer messages skip disabled components: a switched-off drag
// handle must not start a drag.
void SendPointerMessage(GameObject* object, void (Component::*message)()) {
    Ref<GameObject> alive(object);
    // Index loop: a receiver may add components; the Ref notices an object freed on the way.
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->isActiveAndEnabled()) (c->*message)();
    }
}
}  // namespace

void PointerSystem::OnSceneUnloading(Scene&) {
    // The press must not reach an object of the next scene.
    pressed_ = nullptr;
}

GameObject* PointerSystem::ObjectUnder(Vector2 pixel) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(pixel.x, pixel.y, 0)), hit, Mathf::Infinity,
                          Physics::DefaultRaycastLayers))
        return nullptr;
    return Relayed(hit.collider->gameObject());
}

GameObject* PointerSystem::Relayed(GameObject* object) {
    // One step only: a relay names what it holds, never another relay's holder.
    PressRelay* relay = object->GetComponent<PressRelay>();
    if (!relay || !relay->isActiveAndEnabled()) return object;
    GameObject* target = relay->PressTarget();
    return target ? target : object;
}

void PointerSystem::DeliverPointer() {
    Input& input = Input::Current();
    // One pointer, so a new press ends the earlier one first; otherwise a release and a new press
    // between two frames (down, up and still held) would leave the object pressed earlier
    // waiting for a release forever, and hand the release to the new one.
    const bool releasedBeforePress = input.pointerDown() && input.pointerUp() && input.pointerHeld();
    if (input.pointerDown()) ReleasePressed();
    if (Input::GetWorldPressDown()) {
        if (GameObject* object = ObjectUnder(input.pointer())) {
            pressed_ = object;
            SendPointerMessage(object, &Component::OnMouseDown);
        }
    }
    if (input.pointerUp() && !releasedBeforePress) ReleasePressed();
}

void PointerSystem::ReleasePressed() {
    if (GameObject* object = pressed_.get()) {
        pressed_ = nullptr;
        SendPointerMessage(object, &Component::OnMouseUp);
    }
}
