#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"

// The placement of a screen-overlay object inside its parent's rectangle, in reference pixels.
// Lives beside the object's Transform; only the Transform's local scale (x, y) takes part in the
// layout, its position and rotation do not.
class RectTransform : public Component {
public:
    // The object's RectTransform, or none.
    static RectTransform* Of(const GameObject* object);

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};       // fraction of this rectangle that sits at the anchored position
    Vector2 anchoredPosition{0, 0};  // pivot's offset from the anchors' reference point
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span (the size itself when they meet)

    // Where the object is on screen, in pixels with the origin at the bottom left, computed
    // through the parent rectangles up to the canvas.
    Rect ScreenRect() const;
    bool Contains(Vector2 screenPixel) const { return ScreenRect().Contains(screenPixel); }
    // Screen pixels per reference pixel here (the canvas factor times the local scales above).
    Vector2 ScreenScale() const;
    // The anchoredPosition that would put the pivot on the given screen pixel.
    Vector2 AnchoredPositionFor(Vector2 screenPixel) const;

    // Fills the parent: anchors at the corners and no size beyond them.
    void Stretch();

    void Inspect(Inspector& in) override;

    // A mapping from an object's own layout space (reference pixels, origin at its pivot) to
    // screen pixels: screen = origin + local * scale.
    struct Frame {
        Vector2 origin{0, 0};
        Vector2 scale{1, 1};
        Rect local;  // the object's rectangle in its own layout space
        Vector2 ToScreen(Vector2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    };
    Frame ComputeFrame() const;
    // The frame of whatever lays this object out: the nearest RectTransform or canvas above it.
    static Frame ParentFrameOf(const GameObject* object);
};
