#pragma once
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/time/EngineSystem.hpp"

class GameObject;

// Delivers the pointer to world colliders, after the screen overlay has had it: a press that
// no control took goes to the object whose collider a ray from the main camera through the
// pointer hits first (every layer but the one that ignores rays); its release goes to that same
// object, wherever the pointer is by then. Disabled components hear neither. An object with an
// enabled PressRelay hands both on to the object the relay names.
class PointerSystem : public EngineSystem {
public:
    void OnSceneUnloading(Scene& scene) override;
    void DeliverPointer() override;

    // The object a press at a screen pixel lands on in the world (after its relay, if any), or
    // none (no main camera, no hit).
    static GameObject* ObjectUnder(Vector2 pixel);

private:
    static GameObject* Relayed(GameObject* object);
    void ReleasePressed();

    Ref<GameObject> pressed_;
};
