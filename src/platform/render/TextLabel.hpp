#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/TextAlignment.hpp"

// Text drawn in the world at the object's transform, on its xy plane facing −z (a world-space
// label such as a level badge or a price). Screen-overlay text is the overlay's own component.
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string initialText) : text(std::move(initialText)) {}

    std::string text;
    Color color = Color::white();
    float fontSize = 10;  // 10 gives lines one world unit tall, before the object's scale
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int sortingOrder = 0;
    bool faceCamera = false;  // turned to face the main camera (prices over sockets), scale kept

    // Glyph height in world units before the object's scale.
    float lineHeight() const { return fontSize / 10.0f; }

    void Inspect(Inspector& in) override;
};
