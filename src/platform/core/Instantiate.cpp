/*
 * Copies a game object and everything below it. CloneHierarchy walks the original depth first,
 * building each object with its components and recording original-to-copy pairs in an
 * Instantiation; InstantiateInto then has the refs fixed, places the root and wakes it. The scene
 * is kept in its building state from before the first object is made until the root stands in its
 * final place. The public overloads differ only in the parent, place and left-out list they hand
 * on.
 */
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Instantiation.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Engine.hpp"

namespace {
GameObject* CloneHierarchy(Scene& scene, const GameObject* original, Transform* parent, Instantiation& copying) {
    GameObject* copy = scene.CreateCopyOf(*original, parent);
    copying.Map(original, copy);
    const Transform* from = original->transform();
    Transform* to = copy->transform();
    copying.Map(from, to);
    for (const auto& component : original->components()) {
        // The transform was made with the bare object and is mapped above, so cloning it here
        // would add a second one.
        if (component.get() == from || component->lifecycle().destroyRequested) continue;
        VL_ASSERT(component->cloner(), "a component without a copy constructor cannot be instantiated");
        std::unique_ptr<Component> clone = component->cloner()(*component);
        Component* raw = clone.get();
        copying.Map(component.get(), raw);
        copy->AttachComponent(std::move(clone), component->cloner(), component->typeRecord());
        if (raw->enabled() != component->enabled()) raw->SetEnabled(component->enabled());
    }
    // A skipped child takes its whole subtree with it, since the recursion never reaches what lies
    // below.
    for (Transform* child : from->children())
        if (!child->gameObject()->destroyRequested() && !copying.LeavesOut(child->gameObject()))
            CloneHierarchy(scene, child->gameObject(), to, copying);
    return copy;
}

GameObject* InstantiateInto(const GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, bool worldPositionStays,
                            std::span<const GameObject* const> leftOut = {}) {
    if (!original) return nullptr;
    Engine& engine = Engine::Current();
    Scene& scene = parent ? *parent->gameObject()->scene() : engine.activeScene();
    const bool wasBuilding = scene.building();
    scene.BeginBuilding();  // no callbacks until the whole copy exists and its refs are fixed
    GameObject* copy = nullptr;
    {
        Instantiation copying;
        copying.LeaveOut(leftOut);
        // The root starts without a parent, so the world place set below is not yet affected by
        // one.
        copy = CloneHierarchy(scene, original, nullptr, copying);
        copying.Finish();
    }
    copy->name += "(Clone)";
    Transform* t = copy->transform();
    if (parent) {
        // World place has to be set before SetParent, which is told to keep it. With the original
        // at x 5 and an unrotated, unscaled parent at x 2, the copy stays at x 5 and gets local x
        // 3. Otherwise the copied local values are simply read relative to the new parent.
        if (worldPositionStays) {
            t->SetPosition(original->transform()->position());
            t->SetRotation(original->transform()->rotation());
        }
        t->SetParent(parent, worldPositionStays);
    } else {
        // Without a parent the copy stands where the original stands in the world, even when
        // the original is some object's child.
        t->SetPosition(original->transform()->position());
        t->SetRotation(original->transform()->rotation());
    }
    // Applied after parenting, so an explicit place overrides whatever the steps above arrived at.
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
    // A copy made while the scene was already building leaves the flag set and wakes nothing; that
    // is left to whoever began the building.
    if (!wasBuilding) {
        scene.SetBuilding(false);
        if (copy->activeInHierarchy()) scene.WakeHierarchy(copy);
    }
    return copy;
}
}  // namespace

GameObject* Object::Instantiate(const GameObject* original) {
    return InstantiateInto(original, nullptr, nullptr, nullptr, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return InstantiateInto(original, parent, nullptr, nullptr, instantiateInWorldSpace);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateInto(original, parent, &position, &rotation, false);
}

GameObject* Object::InstantiateWithout(const GameObject* original, std::span<const GameObject* const> leftOut,
                                       const Vector3& position, const Quaternion& rotation) {
    return InstantiateInto(original, nullptr, &position, &rotation, false, leftOut);
}

void Object::Destroy(Object* object, float delay) {
    if (object) Engine::Current().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Engine::Current().DestroyNow(object);
}
