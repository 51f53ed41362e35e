/*
 * Lists the label's own fields for the inspector, after those of its Graphic base.
 */
#include "platform/ui/Text.hpp"

#include "platform/core/Inspector.hpp"

void Text::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    in.Field("text", text);
    in.Field("fontSize", fontSize);
    in.Field("alignment", alignment);
    in.Field("bestFit", bestFit);
    in.Field("bold", bold);
}
