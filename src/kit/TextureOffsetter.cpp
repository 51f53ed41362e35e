/*
 * Moves each material's texture offset a little every frame, in proportion to the frame's time,
 * and does nothing on an object without a renderer.
 */
#include "kit/TextureOffsetter.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/time/Time.hpp"

void TextureOffsetter::Update() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    const float dt = Time::deltaTime();
    for (Material* material : renderer->materials()) {
        // Kept within one texture width: the texture repeats, and small offsets keep their precision.
        const Vector2 offset = material->mainTextureOffset;
        // At 0.5 widths per second, an offset of 0.95 after 0.2 s reaches 1.05 and wraps to 0.05.
        material->mainTextureOffset =
            Vector2(Mathf::Repeat(offset.x + dt * scrollX, 1.0f), Mathf::Repeat(offset.y + dt * scrollY, 1.0f));
    }
}

void TextureOffsetter::Inspect(Inspector& in) {
    in.Field("scrollX", scrollX);
    in.Field("scrollY", scrollY);
}
