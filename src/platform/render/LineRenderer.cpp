/*
 * Keeps a line's points in one list and reports them, its blended width and colour, and its box.
 * WorldPosition reads through GetPosition's range check and applies the object's transform when
 * the list is local; bounds() builds on it, so the box is in world space either way.
 */
#include "platform/render/LineRenderer.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Assert.hpp"

void LineRenderer::SetPositionCount(int count) {
    // A negative count is treated as 0; cast to an unsigned size it would ask for an enormous
    // list.
    positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::zero());
}

void LineRenderer::SetPosition(int index, Vector3 point) {
    VL_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    positions[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    VL_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    return positions[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    const Transform* t = transform();
    return useWorldSpace || !t ? p : t->TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds LineRenderer::bounds() const {
    // An empty line has no point 0 to start from, so it gets a zero-size box at the object.
    if (positions.empty()) return Bounds(transform() ? transform()->position() : Vector3::zero(), Vector3::zero());
    Bounds b(WorldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The box so far holds bare points; a line tapering from 0.5 to 0.1 is expanded by 0.5.
    b.Expand(Mathf::Max(startWidth, endWidth));
    return b;
}

void LineRenderer::Inspect(Inspector& in) {
    in.Field("positions", positions);
    in.Field("startWidth", startWidth);
    in.Field("endWidth", endWidth);
    in.Field("startColor", startColor);
    in.Field("endColor", endColor);
    in.Field("useWorldSpace", useWorldSpace);
    in.Field("loop", loop);
}
