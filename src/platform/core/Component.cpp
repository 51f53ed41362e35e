/*
 * Gives components their pooled memory and their copying rule, and answers questions about name,
 * tag, transform and scene through the owning game object. While a component is unattached, those
 * answers fall back to null, an empty name or the untagged tag. Switching a component on or off
 * records the flag first, then has a running scene wake, enable or disable it.
 */
#include "platform/core/Component.hpp"

#include <array>

#include "platform/core/BlockPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

namespace {
constexpr std::size_t kSizeStep = 16;
constexpr std::size_t kLargestPooled = 512;

// Sizes round up to a multiple of 16, with one pool for each: 24 bytes gives step 1 and 32-byte
// blocks, 512 gives step 31, the last slot. Null means the global heap; new and delete must get
// the same answer for a block.
BlockPool* PoolFor(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return nullptr;
    // Never destroyed: components held by other statics may be freed after this file's statics.
    static auto* pools = new std::array<BlockPool*, kLargestPooled / kSizeStep>{};
    const std::size_t step = (size - 1) / kSizeStep;
    BlockPool*& pool = (*pools)[step];
    if (!pool) pool = new BlockPool((step + 1) * kSizeStep);
    return pool;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    if (BlockPool* pool = PoolFor(size)) return pool->Allocate(size);
    return ::operator new(size);
}

// Deleting through a Component pointer passes the size of the object's own class.
void Component::operator delete(void* block, std::size_t size) {
    if (BlockPool* pool = PoolFor(size)) pool->Release(block);
    else ::operator delete(block);
}

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      cloner_(other.cloner_),
      type_(other.type_),
      handledMessages_(other.handledMessages_),
      ticks_(other.ticks_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }
std::string Component::GetName() const { return gameObject_ ? gameObject_->name : std::string(); }

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : GameObject::kUntagged; }

bool Component::CompareTag(const std::string& other) const { return tag() == other; }

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::SetEnabled(bool enabled) {
    if (!CanBeDisabled() || enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = scene();
    // A non-null scene implies a non-null gameObject_, so the last test may dereference it.
    // Returning here keeps the new flag without telling the scene.
    if (!s || !s->runsLifecycle() || s->building() || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        if (!lifecycle_.awoken) s->WakeComponent(this);
        else if (!lifecycle_.enableCalled) s->EnableComponent(this);
    } else {
        s->DisableComponent(this);
    }
}
