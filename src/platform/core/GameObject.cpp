/*
 * Builds game objects around their transform, keeps their components and works out whether they
 * are active in the hierarchy. Components enter through AttachComponent, which links each to its
 * owner and type record before the scene hears of it. The active state is cached per object:
 * reading it may fill the caches of the parents too, and switching an object clears the caches
 * below it before the scene is told to wake or sleep the hierarchy.
 */
#include "platform/core/GameObject.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/core/BlockPool.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Engine.hpp"

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle hands back a malloc'd buffer that the caller owns, hence std::free as the
    // deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Game types are named plainly; drop any namespace the engine's own helpers carry.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const Component::TypeRecord* InternComponentType(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, std::unique_ptr<Component::TypeRecord>> types;
    auto& slot = types[&type];
    if (!slot) {
        slot = std::make_unique<Component::TypeRecord>();
        slot->name = DemangledTypeName(type);
        // The map already counts this entry, so the first class gets id 0. Component::Cast indexes
        // a vector by id, so ids must stay dense.
        slot->id = types.size() - 1;
    }
    return slot.get();
}

namespace {
std::unique_ptr<Component> CloneTransform(const Component& original) {
    return std::make_unique<Transform>(static_cast<const Transform&>(original));
}

const Component::TypeRecord* TransformType() {
    static const Component::TypeRecord* type = InternComponentType(typeid(Transform));
    return type;
}

BlockPool& ObjectBlocks() {
    // Never destroyed: objects held by other statics may be freed after this file's statics.
    static auto* pool = new BlockPool(sizeof(GameObject));
    return *pool;
}
}  // namespace

void* GameObject::operator new(std::size_t size) { return ObjectBlocks().Allocate(size); }

void GameObject::operator delete(void* block, std::size_t) { ObjectBlocks().Release(block); }

GameObject::GameObject(Scene* scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    // A component claims every message and tick by default. Clear the mask before attaching,
    // because AttachComponent merges it into the object's own.
    transform->handledMessages_ = 0;
    transform->ticks_ = 0;
    transform_ = transform.get();
    AttachComponent(std::move(transform), &CloneTransform, TransformType());
}

// dontDestroyOnLoad and destroyRequested_ are not taken over; a copy starts with both false.
GameObject::GameObject(Scene* scene, const GameObject& original)
    : name(original.name),
      layer(original.layer),
      tag_(original.tag_),
      scene_(scene),
      activeSelf_(original.activeSelf_) {
    components_.reserve(original.components_.size());
    auto transform = std::make_unique<Transform>(*original.transform_);
    transform->children_.reserve(original.transform_->children_.size());
    transform_ = transform.get();
    AttachComponent(std::move(transform), &CloneTransform, TransformType());
}

GameObject::~GameObject() {
    // Components go in reverse order, the transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : &Engine::Current().activeScene();
    return scene->CreateGameObject(name, parent);
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
    // Active, so that copies are; the template store itself never runs callbacks or ticks.
    return Engine::Current().templates().CreateGameObject(name);
}

GameObject* GameObject::FindWithTag(const std::string& tag) { return Engine::Current().activeScene().FindWithTag(tag); }

GameObject* GameObject::Find(const std::string& path) { return Engine::Current().activeScene().Find(path); }

bool GameObject::WorkOutActiveInHierarchy() const {
    const Transform* parent = transform_->parent();
    // An object switched off itself is inactive whatever its parents are, so the parent is not
    // asked. That cached false stays right until the object's own SetActive clears it.
    activeCached_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeKnown_ = true;
    return activeCached_;
}

void GameObject::ForgetActiveInHierarchy() {
    // A child can cache true only after asking this object, which made this one known as well. If
    // this one is unknown, nothing below can hold a stale true.
    if (!activeKnown_) return;
    activeKnown_ = false;
    for (Transform* child : transform_->children()) child->gameObject()->ForgetActiveInHierarchy();
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // The scene is told after the change, so it needs the old tag passed along to find the
    // object's previous index entry.
    const std::string previous = std::exchange(tag_, std::move(tag));
    if (scene_) scene_->Retag(this, previous);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Asking first also makes the state known, so ForgetActiveInHierarchy below does not stop at
    // once. Switching on a child of an inactive parent gives false before and after, so the scene
    // is not called.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    ForgetActiveInHierarchy();
    const bool isActive = activeInHierarchy();
    if (!scene_ || wasActive == isActive) return;
    if (isActive) scene_->WakeHierarchy(this);
    else scene_->SleepHierarchy(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner,
                                       const Component::TypeRecord* type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->cloner_ = cloner;
    raw->type_ = type;
    handledMessages_ |= raw->handledMessages_;
    components_.push_back(std::move(component));
    // The transform of a new object is registered by the scene once the object has its slot.
    if (scene_ && raw != transform_) scene_->OnComponentAttached(raw);
    return raw;
}

void GameObject::RemoveComponentNow(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == component) {
            components_.erase(it);
            // Components can share bits, so the mask is rebuilt from those left: if two handle
            // kMouseDown, removing one must keep the bit.
            handledMessages_ = 0;
            for (const auto& c : components_) handledMessages_ |= c->handledMessages_;
            return;
        }
}

std::string GameObject::Path() const {
    std::string path = name;
    // Walks up and prepends: "Cell_3" under "Board" becomes "Board/Cell_3", while a root gives
    // just its name.
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}
