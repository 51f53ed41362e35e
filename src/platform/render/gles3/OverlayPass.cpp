/*
 * Turns a scene's root canvases into quads queued in a batch. Add gathers the canvases and a table
 * from graphic to the button that tints it, sorts the canvases, then has DrawObject walk each
 * tree. The animators' motion is passed down by value, so it gathers along a branch and does not
 * leak to siblings. The batch keeps the order of the calls, and that order decides what covers
 * what. The table holds plain pointers and lives for a single Add.
 */
#include "platform/render/gles3/OverlayPass.hpp"

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/core/ComponentKind.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/gles3/ProceduralMotion.hpp"
#include "platform/render/gles3/QuadBatch.hpp"
#include "platform/render/gles3/SdfFont.hpp"
#include "platform/render/gles3/TextLayout.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Kinds, so the walk never looks at the rest of the scene's components and asks each class its
// place once, not every frame.
const ComponentKind kCanvases{&ComponentKind::IsA<Canvas>};
const ComponentKind kButtons{&ComponentKind::IsA<Button>};
const ComponentKind kImages{&ComponentKind::IsA<Image>};
const ComponentKind kTexts{&ComponentKind::IsA<Text>};
const ComponentKind kSticks{&ComponentKind::IsA<Joystick>};

// Tells whether an object brings a picture of its own, in which case the stick adds no disc for
// it. A disabled graphic does not count.
bool HasEnabledGraphic(const GameObject* object) {
    for (const Graphic* g : object->GetComponents<Graphic>())
        if (g->enabled()) return true;
    return false;
}

void AddDisc(QuadBatch& batch, const Rect& r, Color color) {
    batch.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {-1, -1}, {1, 1}, color, {QuadBatch::Disc, 0, 0, 0});
}

void DrawImage(const Image& image, const Rect& rect, Color color, QuadBatch& batch) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    Rect r = rect;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // The fill amount matters for this type alone. Horizontal keeps the left edge and vertical the
    // bottom one, because just the width or height shrinks.
    if (image.type == Image::Type::Filled) {
        if (fill <= 0) return;
        if (image.fillMethod == Image::FillMethod::Horizontal) r.width *= fill;
        else if (image.fillMethod == Image::FillMethod::Vertical) r.height *= fill;
        else {
            // A radial fill keeps the whole rectangle and sends the fraction along with the quad.
            // Coordinates are pixels from the centre, and the sprite's name plays no part.
            const Vector2 h = r.size() * 0.5f;
            batch.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {-h.x, -h.y}, {h.x, h.y}, color,
                          {QuadBatch::RadialFill, fill, 0, 0});
            return;
        }
    }
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                {r.xMax(), r.yMin(), 0},
                                {r.xMax(), r.yMax(), 0},
                                {r.xMin(), r.yMax(), 0}};
    // The half size is taken after the fill has cut the rectangle: a 200 by 40 bar filled to 0.25
    // is passed as 50 by 40, so 25 and 20.
    batch.AddSprite(corners, image.sprite, r.size() * 0.5f, color);
}
}  // namespace

// Sorting the moved corners keeps width and height from going negative under a mirroring scale: x
// from 10 to 30 scaled by -1 gives -10 and -30, returned as x -30, width 20.
Rect OverlayPass::Moved(const Rect& rect, const Motion2D& motion) {
    const Vector2 a = motion.Apply(rect.min()), b = motion.Apply(rect.max());
    const Vector2 lo = Vector2::Min(a, b), hi = Vector2::Max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void OverlayPass::Add(const Scene& scene, SdfFont& font, QuadBatch& batch) {
    Context context{font, batch, {}};
    std::vector<const Canvas*> canvases;
    scene.ForEachOfKind(kCanvases, [&](Component* c) {
        if (c->lifecycle().destroyRequested) return;
        auto* canvas = static_cast<Canvas*>(c);
        // A nested canvas is left out here because the walk from its root reaches it; listing it
        // too would draw it twice.
        if (canvas->isActiveAndEnabled() && Canvas::RootOf(canvas->gameObject()) == canvas) canvases.push_back(canvas);
    });
    scene.ForEachOfKind(kButtons, [&](Component* c) {
        if (c->lifecycle().destroyRequested) return;
        auto* button = static_cast<Button*>(c);
        // If several buttons share a target graphic, the last one visited tints it.
        if (button->targetGraphic) context.buttons[button->targetGraphic.get()] = button;
    });
    // Stable, so canvases with equal sortingOrder stay in the order the scene gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) DrawObject(*canvas->gameObject(), Motion2D{}, context);
}

void OverlayPass::DrawObject(const GameObject& object, Motion2D motion, Context& context) {
    // Checking the object's own flag is enough: the walk starts at active roots and stops here, so
    // a child of an inactive object is not reached.
    if (!object.activeSelf()) return;
    const RectTransform* rt = RectTransform::Of(&object);
    const Rect rect = rt ? Moved(rt->ScreenRect(), motion) : Rect();
    if (const auto* animator = object.GetComponent<Animator>(); animator && animator->isActiveAndEnabled() && rt) {
        const ProceduralMotion m = ProceduralMotion::Of(*animator);
        // About the rectangle's centre, in units of its height, as a label bobs or pops.
        const Vector2 pivot = rect.center();
        const Vector2 s{m.scale.x, m.scale.y};
        const Vector2 offset = Vector2(m.offset.x, m.offset.y) * rect.height;
        motion.scale = Vector2::Scale(motion.scale, s);
        // Composes the new motion after the inherited one, about the already moved centre. With no
        // motion above, a rectangle from x 100 to 200 and a scale of 2, the shift is (0 - 150) * 2
        // + 150 = -150, so the edges land on 50 and 250 and the centre stays at 150.
        motion.shift = Vector2::Scale(motion.shift - pivot, s) + pivot + offset;
        motion.alpha *= m.alpha;
    }
    // Measured again because this object's own animator may have changed the motion since the
    // first rectangle.
    const Rect drawn = rt ? Moved(rt->ScreenRect(), motion) : Rect();
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        // Without a RectTransform there is nowhere to draw, but the children are still visited.
        if (!c->enabled() || !rt) continue;
        // The kind test is what makes the static_casts below valid.
        const bool isImage = kImages.Matches(*c), isText = !isImage && kTexts.Matches(*c);
        if (isImage || isText) {
            const auto* graphic = static_cast<const Graphic*>(c);
            Color color = graphic->color;
            auto it = context.buttons.find(graphic);
            if (it != context.buttons.end()) color = color * it->second->CurrentTint();
            color.a *= motion.alpha;
            if (isImage) {
                DrawImage(*static_cast<const Image*>(c), drawn, color, context.batch);
            } else if (const auto* text = static_cast<const Text*>(c); !text->text.empty()) {
                TextLayout::Options options;
                options.size = static_cast<float>(text->fontSize) * rt->ScreenScale().y * motion.scale.y;
                options.bold = text->bold;
                options.alignment = text->alignment;
                options.wrapWidth = drawn.width;
                // BestFit replaces the size computed above; the options are handed over whole, so
                // weight and wrap width are set first.
                if (text->bestFit) options.size = TextLayout::BestFit(context.font, text->text, options, drawn);
                TextLayout::Place(
                    context.font, text->text, options, drawn,
                    [&](float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1) {
                        context.batch.AddRect(x0, y0, x1, y1, uv0, uv1, color, {QuadBatch::Glyph, 0, 0, 0});
                    });
            }
        } else if (kSticks.Matches(*c)) {
            const auto* stick = static_cast<const Joystick*>(c);
            const RectTransform* bg = stick->background ? stick->background.get() : rt;
            const Rect ring = Moved(bg->ScreenRect(), motion);
            // The ring stands in for missing art. It is queued before the children, so they cover
            // it.
            if (!HasEnabledGraphic(bg->gameObject()))
                AddDisc(context.batch, ring, Color(1, 1, 1, 0.22f * motion.alpha));
            if (!stick->handle) {
                const Vector2 half = ring.size() * 0.5f;
                const Vector2 at = ring.center() + Vector2::Scale(stick->Direction(), half);
                // The knob is 0.4 of the ring's size. For a ring 200 wide centred at x 300 and a
                // direction of 1, its centre is 400 and it spans 360 to 440, reaching past the
                // ring's edge.
                const Rect knob(at.x - half.x * 0.4f, at.y - half.y * 0.4f, half.x * 0.8f, half.y * 0.8f);
                AddDisc(context.batch, knob, Color(1, 1, 1, 0.6f * motion.alpha));
            } else if (!HasEnabledGraphic(stick->handle->gameObject()) &&
                       stick->handle->gameObject()->activeInHierarchy()) {
                AddDisc(context.batch, Moved(stick->handle->ScreenRect(), motion), Color(1, 1, 1, 0.6f * motion.alpha));
            }
        }
    }
    for (const Transform* child : object.transform()->children()) DrawObject(*child->gameObject(), motion, context);
}
