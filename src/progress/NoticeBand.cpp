/*
 * Builds a notice as a root canvas holding one full-width band with two lines of text inside it.
 * The same helper places the band in the canvas and the lines in the band, so each offset counts
 * down from the parent's own top edge.
 */
#include "progress/NoticeBand.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
constexpr int kOverEverything = 1000;

// The anchors on both top corners with a width delta of 0 stretch the rect to its parent's width.
// Anchored y grows upwards, so `top` is negated: 120 down becomes -120.
RectTransform* TopBand(GameObject* object, float top, float height) {
    object->layer = 5;
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -top};
    rect->sizeDelta = {0, height};
    return rect;
}

Text* Line(GameObject* parent, const char* name, const std::string& text, float top, float height, int size) {
    GameObject* object = GameObject::Create(name, parent->transform());
    TopBand(object, top, height);
    auto* label = object->AddComponent<Text>(text);
    label->fontSize = size;
    label->bestFit = true;
    label->color = Color(1, 1, 1, 1);
    label->raycastTarget = false;
    return label;
}
}  // namespace

void NoticeBand::Show(const char* name, const std::string& title, const std::string& reason, float top) {
    // The name alone decides: a second call with other text leaves the first band as it was.
    if (GameObject::Find(name)) return;
    GameObject* canvas = GameObject::Create(name);
    canvas->layer = 5;
    canvas->AddComponent<Canvas>()->sortingOrder = kOverEverything;
    GameObject* band = GameObject::Create("Band", canvas->transform());
    TopBand(band, top, kHeight);
    auto* background = band->AddComponent<Image>();
    background->color = Color(0.55f, 0.08f, 0.08f, 0.92f);
    // Pointer presses pass through the band to whatever lies beneath it.
    background->raycastTarget = false;
    Line(band, "Title", title, 12, 44, 30);
    Line(band, "Reason", reason, 60, 48, 18);
}
