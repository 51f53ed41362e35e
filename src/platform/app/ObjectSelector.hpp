#pragma once
#include <optional>
#include <string>

class Component;
class GameObject;
class Scene;

// Names an object of the running scene the way scripts and tests write it:
//   "Board/Cell_3"   the object at that path from the scene's roots (inactive ones too)
//   "@Kiv_Part"      the first active component of that type, and its object
//   "@Kiv_Part#2"    the component of that type at index 2 (from 0) in the scene's order
class ObjectSelector {
public:
    struct Selection {
        GameObject* object = nullptr;
        Component* component = nullptr;  // the component a "@Type" selector matched, else null
    };

    static std::optional<Selection> Resolve(const Scene& scene, const std::string& selector, std::string* error);
};
