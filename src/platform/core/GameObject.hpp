#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/Assert.hpp"

class Scene;
class Transform;

std::string DemangledTypeName(const std::type_info& type);
const Component::TypeRecord* InternComponentType(const std::type_info& type);

// A node of the scene graph: a name, a tag, a layer, an active flag and its components. The
// first component is always its Transform, which holds parent and children.
class GameObject final : public Object {
public:
    // A new object in the active scene, or under `parent` (in the parent's scene).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // A new template root: outside every scene, never ticked; copied with Instantiate.
    static GameObject* CreateTemplate(const std::string& name);
    // The first active object carrying this tag in the active scene.
    static GameObject* FindWithTag(const std::string& tag);
    // An object by path from the active scene's roots ("Board/Cell_3").
    static GameObject* Find(const std::string& path);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // Kept for the next objects, as components are (BlockPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // The tag of a new object; the scene keeps no index of it, since nothing looks it up.
    inline static const std::string kUntagged = "Untagged";

    std::string name;
    int layer = 0;

    std::string GetName() const override { return name; }
    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    const std::string& tag() const { return tag_; }
    // Through the scene, which keeps an index of its objects by tag for FindWithTag.
    void SetTag(std::string tag);
    bool CompareTag(const std::string& other) const { return tag_ == other; }

    bool activeSelf() const { return activeSelf_; }
    // Kept until this object or one above it is switched or moved.
    bool activeInHierarchy() const { return activeKnown_ ? activeCached_ : WorkOutActiveInHierarchy(); }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Every message some component here handles (Component::Message bits).
    std::uint8_t handledMessages() const { return handledMessages_; }
    // The object's path from its scene root, "Parent/Child".
    std::string Path() const;

    // Kept when a new scene is loaded.
    bool dontDestroyOnLoad = false;
    bool destroyRequested() const { return destroyRequested_; }

    // Engine internals.
    GameObject(Scene* scene, std::string name);
    // A copy's bare object: `original`'s name, tag, layer, active flag and transform settings,
    // with room for as many components as it has; the rest is attached by the copier.
    GameObject(Scene* scene, const GameObject& original);
    Component* AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner,
                               const Component::TypeRecord* type);
    // This object and every one below it work out activeInHierarchy afresh.
    void ForgetActiveInHierarchy();
    // Room for `count` components in all, before a copy attaches them.
    void ReserveComponents(std::size_t count) { components_.reserve(count); }
    void RemoveComponentNow(Component* component);
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void SetScene(Scene* scene) { scene_ = scene; }

private:
    friend class Scene;
    bool WorkOutActiveInHierarchy() const;

    std::string tag_ = kUntagged;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    // An object knows its state only while its parent does, so forgetting can stop at an
    // object that does not know.
    mutable bool activeKnown_ = false;
    mutable bool activeCached_ = false;
    int sceneSlot_ = -1;  // index in the scene's object list
    std::uint8_t handledMessages_ = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->handledMessages_ = Component::MessagesHandledBy<T>();
    raw->ticks_ = Component::TicksOverriddenBy<T>();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    }
    AttachComponent(std::move(component), cloner, InternComponentType(typeid(T)));
    return raw;
}

template <class T>
T* Component::Cast(Component* component) {
    const TypeRecord* type = component->type_;
    if (!type) return dynamic_cast<T*>(component);
    // A component's record is that of its own class (it is made with it), so the cast of every
    // component of one class shifts the pointer alike, or fails alike.
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t> shifts;
    if (type->id >= shifts.size()) shifts.resize(type->id + 1, kUnknown);
    std::ptrdiff_t& shift = shifts[type->id];
    if (shift == kUnknown) {
        T* typed = dynamic_cast<T*>(component);
        shift = typed ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(component) : kNotA;
    }
    T* typed = shift == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + shift);
#ifndef NDEBUG
    VL_ASSERT(typed == dynamic_cast<T*>(component), "a component's type record is that of its own class");
#endif
    return typed;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->lifecycle().destroyRequested)
            if (T* typed = Component::Cast<T>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->lifecycle().destroyRequested)
            if (T* typed = Component::Cast<T>(c.get())) found.push_back(typed);
    return found;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Object::Instantiate(const T* originalComponent, Transform* parent) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

#include "platform/core/Transform.hpp"
