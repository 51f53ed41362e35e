/*
 * Gives a sprite a local box with no depth, centred on the origin, and inspects its own tint
 * instead of its materials.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/Inspector.hpp"

Bounds SpriteRenderer::LocalBounds() const { return Bounds(Vector3::zero(), Vector3(size.x, size.y, 0)); }

void SpriteRenderer::Inspect(Inspector& in) {
    in.Field("color", color);
    in.Field("sprite", sprite);
    in.Field("flipX", flipX);
    in.Field("sortingOrder", sortingOrder);
}
