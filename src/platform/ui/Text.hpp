#pragma once
#include <string>

#include "platform/render/TextAlignment.hpp"
#include "platform/ui/Graphic.hpp"

// A text label of the screen overlay, drawn in its object's rectangle.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string initialText) : text(std::move(initialText)) {}

    std::string text;
    int fontSize = 14;  // glyph height in reference pixels
    TextAlignment alignment = TextAlignment::Center;
    bool bestFit = false;  // shrink the font (never below 1) until the text fits the rectangle
    bool bold = false;

    void Inspect(Inspector& in) override;
};
