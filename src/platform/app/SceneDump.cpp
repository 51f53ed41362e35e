/*
 * Turns live scene objects into JSON, either whole or one value at a time. Dump walks the object
 * tree and calls DumpObject for each object, which calls Fields for its components; Read reaches a
 * single value through the same Fields or through the fixed tables for GameObject and Transform.
 * Floats pass through Tidy on both ways out, so a position or component field reads the same in a
 * dump and in a single read.
 */
#include "platform/app/SceneDump.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/NumberParser.hpp"
#include "platform/time/Time.hpp"

namespace {
// Vectors read the same everywhere, {"x", "y", "z"}, as the components' own vector fields.
Json Vector(const Vector3& v) { return SceneDump::Tidy(Json(v)); }

std::optional<Json> GameObjectField(const GameObject& object, const std::string& name) {
    if (name == "name") return Json(object.name);
    if (name == "tag") return Json(object.tag());
    if (name == "layer") return Json(object.layer);
    if (name == "active") return Json(object.activeInHierarchy());
    if (name == "activeSelf") return Json(object.activeSelf());
    if (name == "path") return Json(object.Path());
    return std::nullopt;
}

// An unknown name gives nothing, which Read turns into its error. Vectors come back as objects, so
// "position.x" can be walked further by Descend.
std::optional<Json> TransformField(const Transform& t, const std::string& name) {
    if (name == "position") return Vector(t.position());
    if (name == "localPosition") return Vector(t.localPosition());
    if (name == "eulerAngles") return Vector(t.eulerAngles());
    if (name == "localEulerAngles") return Vector(t.localEulerAngles());
    if (name == "localScale") return Vector(t.localScale());
    if (name == "childCount") return Json(t.childCount());
    return std::nullopt;
}

// Walks "a.b.2" into objects and lists.
std::optional<Json> Descend(Json value, const std::string& rest, const std::string& whole, std::string* error) {
    std::size_t start = 0;
    while (start < rest.size()) {
        const std::size_t dot = rest.find('.', start);
        const std::string part = rest.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? rest.size() : dot + 1;
        // Members are tried before indexes, so an object's member named "2" is found by name. The
        // part is copied out first because it lives inside the value being replaced.
        if (value.is_object() && value.contains(part)) {
            value = Json(value[part]);
            continue;
        }
        // A number counts only on a list and only below its size: "2" on [5, 7, 9] gives 9, while
        // "3" ends in the error below.
        const std::optional<std::size_t> index = NumberParser::Parse<std::size_t>(part);
        if (value.is_array() && index && *index < value.size()) {
            value = Json(value[*index]);
            continue;
        }
        if (error) *error = "field \"" + whole + "\" has no member \"" + part + "\"";
        return std::nullopt;
    }
    return value;
}
}  // namespace

// Rounds by printing seven significant digits and parsing them back: 0.30000001192092896 prints as
// "0.3" and returns as 0.3. Lists and objects are tidied item by item at every depth; integers,
// strings and flags pass unchanged.
Json SceneDump::Tidy(Json value) {
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", value.get<double>());
        return Json(std::strtod(text, nullptr));
    }
    if (value.is_structured())
        for (auto& item : value) item = Tidy(std::move(item));
    return value;
}

Json SceneDump::Fields(Component& component) {
    Inspector inspector;
    component.Inspect(inspector);
    return Tidy(inspector.Fields());
}

Json SceneDump::DumpObject(const GameObject& object) {
    Json components = Json::object();
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        // Components waiting for destruction are left out. So is the transform, whose world
        // position is written into the entry below.
        if (component.lifecycle().destroyRequested || dynamic_cast<Transform*>(&component)) continue;
        // A second component of one type gets "Type#1", so no fields are lost.
        std::string key = component.TypeName();
        // The number counts within this object: three of one type become "Type", "Type#1" and
        // "Type#2". It is not the N of a "@Type#N" selector, which counts across the scene.
        for (int n = 1; components.contains(key); ++n) key = component.TypeName() + "#" + std::to_string(n);
        components[key] = Fields(component);
    }
    Json entry = Json::object();
    entry["path"] = object.Path();
    entry["active"] = object.activeInHierarchy();
    entry["position"] = Vector(object.transform()->position());
    entry["components"] = std::move(components);
    return entry;
}

Json SceneDump::Dump(const Scene& scene, const GameObject* root) {
    Json objects = Json::array();
    // Parents are listed before their children. An object waiting for destruction takes its whole
    // subtree out of the dump, since the walk returns before reaching its children.
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (object.destroyRequested()) return;
        objects.push_back(DumpObject(object));
        for (Transform* child : object.transform()->children()) visit(*child->gameObject());
    };
    if (root) visit(*root);
    else
        for (GameObject* top : scene.GetRootGameObjects()) visit(*top);
    Json dump = Json::object();
    dump["scene"] = scene.buildIndex();
    dump["frame"] = Time::frameCount();
    dump["time"] = Tidy(Json(Time::time()));
    dump["objects"] = std::move(objects);
    return dump;
}

std::optional<Json> SceneDump::Read(GameObject& object, Component* preferred, const std::string& componentType,
                                    const std::string& field, std::string* error) {
    // Only the first part names the field; the rest is walked afterwards. "levels.2" splits into
    // name "levels" and rest "2"; "levels" alone leaves rest empty, and Descend then returns the
    // value as it is.
    const std::string name = field.substr(0, field.find('.'));
    const std::string rest = name.size() < field.size() ? field.substr(name.size() + 1) : std::string();
    auto fail = [&](std::string why) -> std::optional<Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };

    std::optional<Json> value;
    if (componentType == "GameObject") {
        value = GameObjectField(object, name);
    } else if (componentType == "Transform") {
        value = TransformField(*object.transform(), name);
    } else {
        // The preferred component wins only when its type matches, so a selector's "#N" choice is
        // kept while another type on the same object can still be asked for. Otherwise the
        // object's first component of that type not waiting for destruction is read.
        Component* component = preferred && preferred->TypeName() == componentType ? preferred : nullptr;
        for (const auto& owned : object.components()) {
            if (component) break;
            if (!owned->lifecycle().destroyRequested && owned->TypeName() == componentType) component = owned.get();
        }
        if (!component) return fail("\"" + object.Path() + "\" has no " + componentType);
        Json fields = Fields(*component);
        // An inspected field named "enabled" comes before the component's own flag, which is only
        // the fallback.
        if (fields.contains(name)) value = fields[name];
        else if (name == "enabled") value = Json(component->enabled());
    }
    if (!value) return fail(componentType + " of \"" + object.Path() + "\" shows no field \"" + name + "\"");
    return Descend(Tidy(std::move(*value)), rest, field, error);
}
