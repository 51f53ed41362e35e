#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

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

const std::string& Component::tag() const {
    static const std::string none = "Untagged";
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& other) const { return tag() == other; }

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::SetEnabled(bool enabled) {
    if (!CanBeDisabled() || enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = scene();
    if (!s || !s->runsLifecycle() || s->building() || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        if (!lifecycle_.awoken) s->WakeComponent(this);
        else if (!lifecycle_.enableCalled) s->EnableComponent(this);
    } else {
        s->DisableComponent(this);
    }
}
