#pragma once
#include <unordered_map>

#include "platform/math/Vector2.hpp"

class Scene;
class GameObject;
class Button;
class Graphic;
class SdfFont;
class QuadBatch;
struct Rect;

// The screen overlay as quads in screen pixels (origin bottom left): every root canvas from the
// lowest sortingOrder up, each drawn parent first, children in sibling order, so what is drawn
// last is what a press hits first. Images fill their rectangles, texts are laid in theirs, a
// button tints its target graphic by state, a stick without images of its own gets a ring and a
// knob, and an animator moves, scales and fades what lies under it.
class OverlayPass {
public:
    static void Add(const Scene& scene, SdfFont& font, QuadBatch& batch);

private:
    // p ↦ p · scale + shift, the animators' motions above an object.
    struct Motion2D {
        Vector2 scale{1, 1};
        Vector2 shift{0, 0};
        float alpha = 1;
        Vector2 Apply(Vector2 p) const { return {p.x * scale.x + shift.x, p.y * scale.y + shift.y}; }
    };
    struct Context {
        SdfFont& font;
        QuadBatch& batch;
        std::unordered_map<const Graphic*, const Button*> buttons;
    };
    static void DrawObject(const GameObject& object, Motion2D motion, Context& context);
    static Rect Moved(const Rect& rect, const Motion2D& motion);
};
