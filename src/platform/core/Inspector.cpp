/*
 * Turns an object reference into JSON for tools: a game object or component gives its object's
 * path, any other object its name, null gives null.
 */
#include "platform/core/Inspector.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

nlohmann::ordered_json Inspector::PathOf(const Object* object) {
    if (!object) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(object))
        return c->gameObject() ? nlohmann::ordered_json(c->gameObject()->Path()) : nlohmann::ordered_json(nullptr);
    return object->GetName();
}
