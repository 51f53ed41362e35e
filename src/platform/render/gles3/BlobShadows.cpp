/*
 * Fakes shadows with one dark quad per caster instead of a shadow map. A first pass over the
 * frame's mesh renderers gathers the bounds of flat receivers, and a second finds the ground under
 * each other caster and adds a disc there. Quads only go into the batch; the caller flushes it
 * with its own depth and blend state.
 */
#include "platform/render/gles3/BlobShadows.hpp"

#include <algorithm>
#include <vector>

#include "platform/math/Bounds.hpp"
#include "platform/render/FrameDraws.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/gles3/QuadBatch.hpp"
#include "platform/render/gles3/RenderView.hpp"

namespace {
// Flat means lower than 15% of the longer horizontal side: a 10 by 10 floor counts while it is
// under 1.5 tall.
bool IsFlat(const Bounds& b) {
    const Vector3 size = b.size();
    return size.y < 0.15f * std::max(size.x, size.z);
}
}  // namespace

void BlobShadows::Add(const FrameDraws& frame, const RenderView& view, QuadBatch& batch) {
    if (!view.hasLight || !view.shadows) return;
    std::vector<Bounds> receivers;
    for (const MeshRenderer* r : frame.meshes)
        if (r->receiveShadows && r->mesh()) {
            const Bounds b = r->bounds();
            if (IsFlat(b)) receivers.push_back(b);
        }
    for (const MeshRenderer* r : frame.meshes) {
        if (!r->castShadows || !r->mesh()) continue;
        const Bounds b = r->bounds();
        if (IsFlat(b)) continue;
        Vector3 c = b.center;
        const float foot = b.min().y;
        float ground = foot;
        bool found = false;
        for (const Bounds& g : receivers) {
            const float top = g.max().y;
            // Only the mesh's centre is tested against the receiver, and the 0.05 lets a mesh sunk
            // slightly into the floor still find it.
            if (top > foot + 0.05f || c.x < g.min().x || c.x > g.max().x || c.z < g.min().z || c.z > g.max().z)
                continue;
            if (!found || top > ground) ground = top;
            found = true;
        }
        const float height = std::max(0.0f, foot - ground);
        // Cast a little the way the light goes, so the shadow shows beside what stands on it.
        const Vector3 along = Vector3(view.lightDirection.x, 0, view.lightDirection.z);
        c += along * (b.extents.y + height) * 0.6f;
        // Height widens and fades the disc: 2 units up, the radius is 1.4 times the larger half
        // extent and the strength 0.38 * 0.75 = 0.285.
        const float radius = std::max(b.extents.x, b.extents.z) * (1.3f + 0.05f * height);
        if (radius <= 0) continue;
        const float strength = 0.38f * std::clamp(1.0f - height / 8.0f, 0.3f, 1.0f);
        const float y = ground + 0.01f;
        const Vector3 corners[4] = {{c.x - radius, y, c.z - radius},
                                    {c.x + radius, y, c.z - radius},
                                    {c.x + radius, y, c.z + radius},
                                    {c.x - radius, y, c.z + radius}};
        // The disc shader takes the distance from (0, 0) as the radius, so the rim lies at 1 and
        // the quad's corners beyond it come out empty.
        const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        batch.Add(corners, uvs, Color(0, 0, 0, strength), {QuadBatch::Disc, 0.7f, 0, 0});
    }
}
