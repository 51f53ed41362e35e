#pragma once
#include <optional>
#include <string>

#include "platform/storage/Json.hpp"

class Component;
class GameObject;
class Scene;

// The scene as JSON for tools: objects by path with their active flag, world position and every
// component's inspected fields.
class SceneDump {
public:
    // {"scene": index, "frame": F, "time": T, "objects": [...]}; `root` limits it to one object and
    // its descendants.
    static Json Dump(const Scene& scene, const GameObject* root = nullptr);
    // {"path", "active", "position", "components"} of one object.
    static Json DumpObject(const GameObject& object);
    // The inspected fields of one component.
    static Json Fields(Component& component);

    // One value, as `get` and `expect` read it. `componentType` is a component's type name, or
    // "GameObject" (name, tag, layer, active, activeSelf, path) or "Transform" (position,
    // localPosition, eulerAngles, localEulerAngles, localScale, childCount). `field` may go into
    // members and list items with dots ("levels.2", "offset.x"). `preferred` is the component to
    // read when it has that type (the one a "@Type#N" selector matched).
    static std::optional<Json> Read(GameObject& object, Component* preferred, const std::string& componentType,
                                    const std::string& field, std::string* error);

    // Floats written as their shortest 7-digit form (0.1 rather than 0.10000000149011612).
    static Json Tidy(Json value);
};
