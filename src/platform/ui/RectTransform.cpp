/*
 * Computes screen placement on demand by walking up the parents. ComputeFrame asks ParentFrameOf
 * for the enclosing frame, which recurses until it meets the root canvas or runs out of parents,
 * then places this object's pivot and size inside it. ScreenRect maps the result to pixels, and
 * AnchoredPositionFor runs the mapping backwards. No result is cached, so layout changes take
 * effect at the next call, at the cost of one walk per query.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"

namespace {
RectTransform::Frame CanvasFrame(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    // Dividing is possible even before the screen has a size, since scaleFactor then returns 1.
    const Vector2 reference = canvas.screenSize() / s;
    return {{0, 0}, {s, s}, Rect(0, 0, reference.x, reference.y)};
}

// Used when no canvas or RectTransform lies above: one layout unit is one pixel.
RectTransform::Frame BareScreenFrame() {
    const Input& in = Input::Current();
    return {{0, 0}, {1, 1}, Rect(0, 0, static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight))};
}

bool IsRootCanvasObject(const GameObject* object) {
    const Canvas* own = object->GetComponent<Canvas>();
    // A canvas nested under another one is not a root and is laid out like any other object.
    return own && Canvas::RootOf(object) == own;
}

// The anchors' reference point for `pivot` inside the parent's rectangle.
Vector2 AnchorPoint(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    const Vector2 lo = parent.min() + Vector2::Scale(anchorMin, parent.size());
    const Vector2 hi = parent.min() + Vector2::Scale(anchorMax, parent.size());
    // For example, anchors 0.25 and 0.75 in a parent 1000 wide give 250 and 750; pivot 0.5 lands
    // on 500.
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::ParentFrameOf(const GameObject* object) {
    // Parents without a RectTransform are passed over, so their local scale has no effect on the
    // layout.
    for (const Transform* t = object->transform()->parent(); t; t = t->parent()) {
        const GameObject* above = t->gameObject();
        if (IsRootCanvasObject(above)) return CanvasFrame(*above->GetComponent<Canvas>());
        if (const RectTransform* rt = Of(above)) return rt->ComputeFrame();
    }
    return BareScreenFrame();
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    // The overlay's root covers the screen whatever its own layout fields say.
    if (IsRootCanvasObject(gameObject())) return CanvasFrame(*GetComponent<Canvas>());
    const Frame parent = ParentFrameOf(gameObject());
    const Vector2 span = Vector2::Scale(anchorMax - anchorMin, parent.local.size());
    // When the anchors meet, the span is zero and sizeDelta is the size. Anchors 0 and 1 in a
    // parent 1000 wide with sizeDelta -40 give 960.
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotAt = AnchorPoint(parent.local, anchorMin, anchorMax, pivot) + anchoredPosition;
    const Vector3 scale = transform()->localScale();
    Frame frame;
    frame.origin = parent.ToScreen(pivotAt);
    frame.scale = Vector2::Scale(parent.scale, {scale.x, scale.y});
    // The pivot is the origin of the local space: a width of 200 with pivot 0.5 runs from -100 to
    // 100.
    frame.local = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return frame;
}

Rect RectTransform::ScreenRect() const {
    const Frame frame = ComputeFrame();
    const Vector2 a = frame.ToScreen(frame.local.min());
    const Vector2 b = frame.ToScreen(frame.local.max());
    // A negative size or a mirroring scale still gives a rectangle with its origin at the lower left.
    const Vector2 lo = Vector2::Min(a, b);
    const Vector2 hi = Vector2::Max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenScale() const { return ComputeFrame().scale; }

Vector2 RectTransform::AnchoredPositionFor(Vector2 screenPixel) const {
    const Frame parent = ParentFrameOf(gameObject());
    // A parent scaled to zero has no inverse mapping, so the current position is kept.
    if (parent.scale.x == 0 || parent.scale.y == 0) return anchoredPosition;
    const Vector2 local{(screenPixel.x - parent.origin.x) / parent.scale.x,
                        (screenPixel.y - parent.origin.y) / parent.scale.y};
    // Undoes the sum in ComputeFrame: pixel 300 under a parent with origin 0 and scale 2 is local
    // 150, and an anchor point at 100 leaves 50.
    return local - AnchorPoint(parent.local, anchorMin, anchorMax, pivot);
}

// The pivot is left alone; with these values the rectangle fills the parent for any pivot.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Inspect(Inspector& in) {
    in.Field("anchorMin", anchorMin);
    in.Field("anchorMax", anchorMax);
    in.Field("pivot", pivot);
    in.Field("anchoredPosition", anchoredPosition);
    in.Field("sizeDelta", sizeDelta);
}
