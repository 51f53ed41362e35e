/*
 * Works out which screen pixels an object takes up and whether overlay UI lies over them. RectOf
 * feeds the corners of renderer boxes and label quads to a Gather, which projects each through the
 * camera and grows one rectangle around them. Of runs it through the main camera, once with labels
 * and once without, then tests the full rectangle against the active scene's UI. Label sizes are
 * estimates, so the rectangle is approximate wherever text sets its edge.
 */
#include "platform/app/ScreenFootprint.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Matrix4x4.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// The drawn box of a world label's text without the font at hand: DejaVu's glyphs average about
// 0.6 of the line height across (a little more in bold), the longest line sets the width, and
// each line is one line height tall.
Vector2 EstimateTextSize(const std::string& text, float lineHeight, bool bold) {
    // "Lv 3" at line height 0.5 has 4 glyphs, so it measures 4 * 0.5 * 0.6 = 1.2 wide and 0.5
    // tall, or 1.32 wide in bold.
    int glyphs = 0, widest = 0, lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so an accented letter of two
            // bytes counts as one glyph.
            glyphs = 0;
        } else if ((c & 0xC0) != 0x80) {
            widest = std::max(widest, ++glyphs);
        }
    }
    return {static_cast<float>(widest) * lineHeight * (bold ? 0.66f : 0.6f), static_cast<float>(lines) * lineHeight};
}

// Gathers projected points; one behind the camera spoils the whole rectangle.
struct Gather {
    const Camera& camera;
    // The range starts inside out, so the first projected point sets all four edges.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    bool any = false, behind = false;

    void Add(Vector3 world) {
        const std::optional<Vector2> p = camera.WorldToScreenPixelInFront(world);
        if (!p) {
            behind = true;
            return;
        }
        any = true;
        x0 = std::min(x0, p->x), y0 = std::min(y0, p->y);
        x1 = std::max(x1, p->x), y1 = std::max(y1, p->y);
    }
    void AddBox(const Bounds& b) {
        const Vector3 lo = b.min(), hi = b.max();
        // The bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z. All eight are needed,
        // since under rotation or perspective any of them may be the outermost on screen.
        for (int i = 0; i < 8; ++i) Add({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    }
    void AddLabel(const TextLabel& label) {
        if (label.text.empty()) return;
        const Transform& t = *label.transform();
        // A label that faces the camera takes the camera's rotation in place of its own but keeps
        // its position and scale.
        const Matrix4x4 m = label.faceCamera ? Matrix4x4::Translate(t.position()) *
                                                   Matrix4x4::Rotate(camera.transform()->rotation()) *
                                                   Matrix4x4::Scale(t.lossyScale())
                                             : t.localToWorldMatrix();
        const Vector2 size = EstimateTextSize(label.text, label.lineHeight(), label.bold);
        // A text 1.2 wide spans 0 to 1.2 when left aligned, -1.2 to 0 when right aligned, and -0.6
        // to 0.6 otherwise. Vertically it is centred on the origin whatever the alignment.
        const float left = label.alignment == TextAlignment::Left    ? 0.0f
                           : label.alignment == TextAlignment::Right ? -size.x
                                                                     : -size.x / 2;
        const float bottom = -size.y / 2;
        for (int i = 0; i < 4; ++i)
            Add(m.MultiplyPoint3x4({left + (i & 1 ? size.x : 0.0f), bottom + (i & 2 ? size.y : 0.0f), 0}));
    }
};

// Strict comparisons: rectangles that only share an edge, such as x from 0 to 10 and from 10 to
// 20, do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

std::optional<Rect> ScreenFootprint::RectOf(const GameObject& object, const Camera& camera, bool labels) {
    if (!object.activeInHierarchy()) return std::nullopt;
    Gather g{camera};
    for (const Renderer* r : object.GetComponentsInChildren<Renderer>())
        if (r->isVisible()) g.AddBox(r->bounds());
    if (labels)
        for (const TextLabel* label : object.GetComponentsInChildren<TextLabel>())
            if (label->isActiveAndEnabled()) g.AddLabel(*label);
    // With no point gathered the edges still hold their starting extremes, and with one behind the
    // camera the rectangle would miss part of the object.
    if (!g.any || g.behind) return std::nullopt;
    return Rect(g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0);
}

// `error` must not be null, since both failures write through it.
std::optional<ScreenFootprint::Result> ScreenFootprint::Of(const GameObject& object, std::string* error) {
    const Camera* camera = Camera::main();
    if (!camera) {
        *error = "no main camera to see \"" + object.Path() + "\" through";
        return std::nullopt;
    }
    auto rect = RectOf(object, *camera);
    if (!rect) {
        *error = "\"" + object.Path() + "\" draws nothing in front of the main camera";
        return std::nullopt;
    }
    // No point of the full set was behind the camera, so an empty model here means that only
    // labels were drawn. Cover is judged on the full rectangle, labels included.
    return Result{*rect, RectOf(object, *camera, false), CoveredByOverlay(*rect)};
}

bool ScreenFootprint::CoveredByOverlay(const Rect& rect) {
    if (!Engine::HasCurrent()) return false;
    for (const RectTransform* t : Engine::Current().activeScene().FindObjectsOfType<RectTransform>()) {
        const GameObject* o = t->gameObject();
        const Image* image = o->GetComponent<Image>();
        // A panel covers what lies under it even when it lets presses through; labels alone do not.
        const bool panel = image && image->isActiveAndEnabled() && image->color.a > 0.01f;
        const bool control = o->GetComponent<Button>() || o->GetComponent<Joystick>();
        if ((panel || control) && Overlaps(t->ScreenRect(), rect)) return true;
    }
    return false;
}
