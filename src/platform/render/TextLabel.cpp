/*
 * Lists a label's text, colour, font size and alignment for the inspector.
 */
#include "platform/render/TextLabel.hpp"

#include "platform/core/Inspector.hpp"

void TextLabel::Inspect(Inspector& in) {
    in.Field("text", text);
    in.Field("color", color);
    in.Field("fontSize", fontSize);
    in.Field("alignment", alignment);
}
