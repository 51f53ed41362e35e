/*
 * Adds the image's own fields to the inspector after those shared by all graphics.
 */
#include "platform/ui/Image.hpp"

#include "platform/core/Inspector.hpp"

void Image::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    in.Field("sprite", sprite);
    in.Field("type", type);
    in.Field("fillMethod", fillMethod);
    in.Field("fillAmount", fillAmount);
    in.Field("preserveAspect", preserveAspect);
}
