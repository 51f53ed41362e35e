#pragma once
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace uitest {

// Writes D, U and C for the pointer messages its object hears.
class PointerLog : public MonoBehaviour {
public:
    explicit PointerLog(std::string* sink) : log(sink) {}
    std::string* log;
    void OnPointerDown() override { *log += "D"; }
    void OnPointerUp() override { *log += "U"; }
    void OnPointerClick() override { *log += "C"; }
};

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<RectTransform>();
    return go;
}

// A centre-anchored rectangle of `size` whose centre sits `offset` reference pixels off the
// parent's centre.
inline GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

inline GameObject* MakeButton(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size = {200, 100}) {
    GameObject* go = MakeRect(name, parent, offset, size);
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    return go;
}

}  // namespace uitest
