/*
 * Lists a light's colour and intensity in the inspector.
 */
#include "platform/render/Light.hpp"

#include "platform/core/Inspector.hpp"

void Light::Inspect(Inspector& in) {
    in.Field("color", color);
    in.Field("intensity", intensity);
}
