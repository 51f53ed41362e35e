/*
 * Exposes the colour and ray-cast flag to the inspector.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/Inspector.hpp"

void Graphic::Inspect(Inspector& in) {
    in.Field("color", color);
    in.Field("raycastTarget", raycastTarget);
}
