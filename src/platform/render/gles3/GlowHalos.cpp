/*
 * Builds one camera-facing quad per glowing renderer and hands it to the batch as a disc, skipping
 * renderers without a material or with no size.
 */
#include "platform/render/gles3/GlowHalos.hpp"

#include <algorithm>

#include "platform/math/Bounds.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/gles3/QuadBatch.hpp"
#include "platform/render/gles3/RenderView.hpp"

void GlowHalos::Add(const std::vector<const MeshRenderer*>& glowing, const RenderView& view, QuadBatch& batch) {
    const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const MeshRenderer* renderer : glowing) {
        const auto material = renderer->sharedMaterial();
        if (!material) continue;
        const Bounds b = renderer->bounds();
        // The largest extent sets the size, so extents (1, 0.5, 0.5) give a radius of 1.7.
        const float radius = std::max({b.extents.x, b.extents.y, b.extents.z}) * 1.7f;
        if (radius <= 0) continue;
        // The halo takes the hue of the light at full brightness; a faint light gives a faint halo.
        const Color e = material->emission();
        const float peak = std::max({e.r, e.g, e.b});
        // Emission (0.5, 0.25, 0) has peak 0.5, giving colour (1, 0.5, 0) at alpha 0.2; from a
        // peak of 1 up, alpha stays at 0.4.
        const Color color(e.r / peak, e.g / peak, e.b / peak, 0.4f * std::min(1.0f, peak));
        const Vector3 r = view.cameraRight * radius, u = view.cameraUp * radius;
        const Vector3 c = b.center;
        const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        batch.Add(corners, uvs, color, {QuadBatch::Disc, 1.0f, 0, 0});
    }
}
