#include "kit/visual/TextureOffsetter.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/time/Time.hpp"

void TextureOffsetter::Update() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    // This frame's step times the rate, not a running sum: the offset follows the frame time.
    const float dt = Time::deltaTime();
    for (Material* material : renderer->materials()) material->mainTextureOffset = Vector2(dt * scrollX, dt * scrollY);
}

void TextureOffsetter::Inspect(Inspector& in) {
    in.Field("scrollX", scrollX);
    in.Field("scrollY", scrollY);
}
