/*
 * Builds overlay objects in layers: Node creates and places the object, Panel and Label each add
 * one graphic to a node, and MakeButton puts a Button on a panel. Everything made here goes on
 * layer 5. Canvas takes no parent and makes the root that the other objects are placed under.
 */
#include "content/scenes/UiKit.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

GameObject* UiKit::Canvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->layer = 5;
    // The leading :: is needed because inside UiKit the plain name Canvas means this method, not
    // the component.
    object->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* UiKit::Node(const UiDesc& desc) {
    GameObject* object = GameObject::Create(desc.name, desc.parent);
    object->layer = 5;
    auto* rect = object->AddComponent<RectTransform>();
    // Stretching ignores the description's anchor, position and size. Otherwise both anchors share
    // one point, which makes sizeDelta the full size of the rectangle.
    if (desc.stretch) {
        rect->Stretch();
    } else {
        rect->anchorMin = rect->anchorMax = desc.anchor;
        rect->anchoredPosition = desc.position;
        rect->sizeDelta = desc.size;
    }
    if (!desc.active) object->SetActive(false);
    return object;
}

Image* UiKit::Panel(const UiDesc& desc, Color color) {
    auto* image = Node(desc)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* UiKit::Label(const UiDesc& desc, const TextDesc& text) {
    auto* label = Node(desc)->AddComponent<Text>(text.text);
    label->fontSize = text.fontSize;
    label->color = text.color;
    label->bold = text.bold;
    label->alignment = text.alignment;
    label->raycastTarget = false;
    return label;
}

Button* UiKit::MakeButton(const UiDesc& desc, const ButtonDesc& button) {
    Image* image = Panel(desc, button.color);
    GameObject* object = image->gameObject();
    auto* control = object->AddComponent<Button>();
    control->colors.disabledColor = button.disabled;
    if (!button.label.empty())
        Label({.name = "Label", .parent = object->transform(), .stretch = true},
              {.text = button.label, .fontSize = button.fontSize});
    return control;
}
