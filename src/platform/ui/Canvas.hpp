#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"

// The root of a screen overlay. Its children are laid out on a portrait reference resolution
// and scaled to the screen with one uniform factor, so the whole reference area always fits:
// on a screen wider than 9:16 there is spare room left and right, on a narrower one above and
// below (anchors that stretch reach the real screen edges either way).
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;  // higher canvases are drawn over lower ones and take presses first

    // Screen pixels per reference pixel: min(screenWidth / 1080, screenHeight / 1920).
    float scaleFactor() const;
    // The screen in pixels and in reference pixels.
    Vector2 screenSize() const;
    Vector2 referenceSize() const { return screenSize() / scaleFactor(); }

    // The overlay a UI object belongs to: the outermost canvas above it (or on it).
    static Canvas* RootOf(const GameObject* object);

    void Inspect(Inspector& in) override;
};
