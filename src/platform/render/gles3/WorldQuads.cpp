/*
 * Converts a frame's lines, sprites, particles and text labels into world-space quads and adds
 * them to a QuadBatch. Sprites and labels are first sorted by sorting order and distance, then
 * placed by their transform and by the matrix and alpha that MotionLookup gives for their object.
 * Lines and particles keep the frame's order and are built directly from world positions and the
 * camera's axes. No state is held between calls, so the order in which they are made decides the
 * order in the batch.
 */
#include "platform/render/gles3/WorldQuads.hpp"

#include <algorithm>
#include <vector>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/FrameDraws.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/render/gles3/MotionLookup.hpp"
#include "platform/render/gles3/QuadBatch.hpp"
#include "platform/render/gles3/RenderView.hpp"
#include "platform/render/gles3/SdfFont.hpp"
#include "platform/render/gles3/TextLayout.hpp"

namespace {
// Where something that faces the camera sits: its position and lossy scale, the camera's turn.
Matrix4x4 Placement(const Transform& t, bool faceCamera, const RenderView& view) {
    if (!faceCamera) return t.localToWorldMatrix();
    // The object's own rotation is left out here; the camera's takes its place.
    return Matrix4x4::Translate(t.position()) * view.cameraRotation * Matrix4x4::Scale(t.lossyScale());
}

// Sorting order wins over distance: an item of order 0 at distance 2 comes before one of order 1
// at distance 9. Within one order the farther comes first, so nearer ones blend over it, and equal
// items keep their frame order. Squared distances compare the same way without a root. The frame's
// own list is left as it was.
template <class T>
std::vector<const T*> SortedFarToNear(const std::vector<const T*>& items, const RenderView& view) {
    std::vector<const T*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return (a->transform()->position() - view.cameraPosition).sqrMagnitude() >
               (b->transform()->position() - view.cameraPosition).sqrMagnitude();
    });
    return sorted;
}
}  // namespace

void WorldQuads::AddLines(const FrameDraws& frame, const RenderView& view, QuadBatch& batch) {
    std::vector<Vector3> points, sides;
    for (const LineRenderer* line : frame.lines) {
        const int count = line->positionCount();
        if (count < 2) continue;
        const auto material = line->sharedMaterial();
        // White leaves the line's own colours unchanged when multiplied in.
        const Color tint = material ? material->color() : Color::white();
        points.clear();
        for (int i = 0; i < count; ++i) points.push_back(line->WorldPosition(i));
        // Repeating the first point adds the closing segment: a loop of 4 points has n = 5 and
        // gives 4 quads.
        if (line->loop) points.push_back(points.front());
        const std::size_t n = points.size();
        // Each point's sideways direction: across the line and across the view, averaged with the
        // neighbouring segment so the strip bends without gaps.
        sides.assign(n, Vector3::zero());
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vector3 along = points[i + 1] - points[i];
            const Vector3 look = (points[i] + points[i + 1]) * 0.5f - view.cameraPosition;
            Vector3 side = Vector3::Cross(along, look).normalized();
            // The cross product vanishes when a segment has no length or points straight at the
            // camera. A normalised side has length 1 otherwise, so 0.5 tells the two apart, and
            // the camera's right stands in.
            if (side.sqrMagnitude() < 0.5f) side = view.cameraRight;
            sides[i] += side;
            sides[i + 1] += side;
        }
        for (Vector3& s : sides) s = s.normalized();
        // The first and last points coincide, but each has seen only one of the two segments that
        // meet there. Sharing their average closes the seam.
        if (line->loop) sides.front() = sides.back() = (sides.front() + sides.back()).normalized();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // t runs by point index, not by length: with n = 5, segment 1 spans 0.25 to 0.5 and
            // takes its colour at 0.375.
            const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            // Half the width goes to each side of the point. Neighbouring segments use the same
            // side and width at their shared point, so their edges meet.
            const Vector3 a = sides[i] * (line->WidthAt(t0) * 0.5f), b = sides[i + 1] * (line->WidthAt(t1) * 0.5f);
            const Vector3 corners[4] = {points[i] - a, points[i + 1] - b, points[i + 1] + b, points[i] + a};
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // One colour per segment: the flat program has no per-corner blend for solids.
            batch.Add(corners, uvs, line->ColorAt((t0 + t1) * 0.5f) * tint, {QuadBatch::Solid, 0, 0, 0});
        }
    }
}

void WorldQuads::AddSprites(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, QuadBatch& batch) {
    for (const SpriteRenderer* sprite : SortedFarToNear(frame.sprites, view)) {
        const MotionLookup::Result& motion = motions.For(sprite->gameObject());
        // The motion matrix stands on the left, so it moves the sprite after it has been placed in
        // the world.
        const Matrix4x4 m = motion.matrix * Placement(*sprite->transform(), sprite->faceCamera, view);
        // A flip negates the half extent, which swaps the corners while their order in the array
        // stays: width 2 flipped puts the first corner at x = +1.
        const float hx = sprite->size.x * 0.5f * (sprite->flipX ? -1.0f : 1.0f);
        const float hy = sprite->size.y * 0.5f * (sprite->flipY ? -1.0f : 1.0f);
        const Vector3 corners[4] = {m.MultiplyPoint3x4({-hx, -hy, 0}), m.MultiplyPoint3x4({hx, -hy, 0}),
                                    m.MultiplyPoint3x4({hx, hy, 0}), m.MultiplyPoint3x4({-hx, hy, 0})};
        Color color = sprite->color;
        color.a *= motion.alpha;
        // The half size is passed without the flip's sign, as the corners already carry the
        // mirroring.
        batch.AddSprite(corners, sprite->sprite, {std::abs(hx), std::abs(hy)}, color);
    }
}

void WorldQuads::AddParticles(const FrameDraws& frame, const RenderView& view, QuadBatch& batch) {
    const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* system : frame.particles) {
        for (const ParticleSystem::Particle& p : system->particles()) {
            // A particle without a lifetime counts as finished, which avoids a division by zero
            // and makes it fully transparent below.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // Shrinks to 60% over its life: size 1 goes from a half extent of 0.5 to 0.3.
            const float half = p.size * 0.5f * (1.0f - 0.4f * life);
            const Vector3 r = view.cameraRight * half, u = view.cameraUp * half;
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
            Color color = p.color;
            // Opacity holds until 60% of the life, then falls evenly to zero: at 0.8 half of it is
            // left.
            color.a *= 1.0f - std::clamp((life - 0.6f) / 0.4f, 0.0f, 1.0f);
            batch.Add(corners, uvs, color, {QuadBatch::Disc, 0.35f, 0, 0});
        }
    }
}

void WorldQuads::AddTexts(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, SdfFont& font,
                          QuadBatch& batch) {
    if (!font.loaded()) return;
    for (const TextLabel* label : SortedFarToNear(frame.texts, view)) {
        if (label->text.empty()) continue;
        const MotionLookup::Result& motion = motions.For(label->gameObject());
        const Matrix4x4 m = motion.matrix * Placement(*label->transform(), label->faceCamera, view);
        Color color = label->color;
        color.a *= motion.alpha;
        TextLayout::Options options;
        options.size = label->lineHeight();
        options.bold = label->bold;
        options.alignment = label->alignment;
        // The empty box makes the label's local origin the anchor that its alignment refers to.
        // Glyphs are laid out in local units, and m then carries each corner into the world.
        TextLayout::Place(font, label->text, options, Rect(0, 0, 0, 0),
                          [&](float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1) {
                              const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}),
                                                          m.MultiplyPoint3x4({x1, y0, 0}),
                                                          m.MultiplyPoint3x4({x1, y1, 0}),
                                                          m.MultiplyPoint3x4({x0, y1, 0})};
                              // Spreads the two opposite atlas corners over four, in the same
                              // order as the positions: lower left, lower right, upper right,
                              // upper left.
                              const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
                              batch.Add(corners, uvs, color, {QuadBatch::Glyph, 0, 0, 0});
                          });
    }
}
