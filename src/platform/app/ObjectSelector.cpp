/*
 * Turns a selector string into an object, and for the "@Type" form also the component that
 * matched. Resolve keeps nothing between calls, so an index means the scene's order at that
 * moment. Failures in it go through one helper, which fills `error` when given and returns
 * nothing.
 */
#include "platform/app/ObjectSelector.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/NumberParser.hpp"

std::optional<ObjectSelector::Selection> ObjectSelector::Resolve(const Scene& scene, const std::string& selector,
                                                                 std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Selection> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (selector.empty()) return fail("empty object selector");
    if (selector[0] != '@') {
        GameObject* object = scene.Find(selector);
        if (!object) return fail("no object \"" + selector + "\" in scene \"" + scene.name() + "\"");
        return Selection{object, nullptr};
    }

    std::string type = selector.substr(1);
    int index = 0;
    // For "@Kiv_Part#2", `type` starts as "Kiv_Part#2": the number "2" is read first, then the cut
    // leaves "Kiv_Part". Without a '#', index stays 0, the first match.
    if (auto hash = type.find('#'); hash != std::string::npos) {
        const std::string number = type.substr(hash + 1);
        const std::optional<int> parsed = NumberParser::Parse<int>(number);
        if (!parsed || *parsed < 0)
            return fail("bad index in selector \"" + selector + "\" (write @Type#N with N from 0)");
        index = *parsed;
        type.resize(hash);
    }
    if (type.empty()) return fail("no component type in selector \"" + selector + "\"");

    int seen = 0;
    for (Component* component : scene.FindObjectsOfType<Component>()) {
        if (component->TypeName() != type) continue;
        // Counts matches before this one, so #2 returns the third; on failure `seen` holds the
        // total for the message.
        if (seen++ == index) return Selection{component->gameObject(), component};
    }
    if (seen == 0) return fail("no active object carries a " + type + " in scene \"" + scene.name() + "\"");
    return fail("selector \"" + selector + "\" asks for " + type + " #" + std::to_string(index) +
                " but the scene has " + std::to_string(seen));
}
