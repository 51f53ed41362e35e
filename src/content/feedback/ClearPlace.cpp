/*
 * Moves a floating word once, when it starts, to a spot on the screen where it overlaps nothing
 * that matters. Start pulls the word's rectangle inside the margin, gathers the rectangles to
 * avoid through Obstacles, then tries spots further and further up and down until one is clear.
 * The search works in screen pixels; only the last step turns the result into a change of anchored
 * position.
 */
#include "content/feedback/ClearPlace.hpp"

#include <algorithm>
#include <vector>

#include "platform/app/ScreenFootprint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A transform counts as under itself, and nothing is under a null root.
bool Under(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// The shift that brings lo..hi inside min..max. With limits 16 and 984, a span from -10 to 90 gets
// +26; one longer than 968 is centred instead.
float Axis(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max) / 2 - (lo + hi) / 2;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

// What a floating word must not lie on: the overlay's panels, controls and texts outside the
// words' own holder (a backdrop that fills the screen excepted), the other words placed in it,
// and the enemy towers.
std::vector<Rect> Obstacles(const GameObject& self, const Rect& screen) {
    const Transform* holder = self.transform()->parent();
    std::vector<Rect> found;
    const float screenArea = screen.width * screen.height;
    Scene& scene = Engine::Current().activeScene();
    for (const RectTransform* t : scene.FindObjectsOfType<RectTransform>()) {
        const GameObject* o = t->gameObject();
        if (!o->activeInHierarchy() || Under(o->transform(), self.transform())) continue;
        if (Under(o->transform(), holder)) {
            // Among the holder's contents only its direct children with a ClearPlace count, so a
            // word's own inner parts do not add obstacles of their own.
            if (o->transform()->parent() == holder && o->GetComponent<ClearPlace>()) found.push_back(t->ScreenRect());
            continue;
        }
        const Rect r = t->ScreenRect();
        if (r.width * r.height > 0.8f * screenArea) continue;
        const Image* image = o->GetComponent<Image>();
        const Text* text = o->GetComponent<Text>();
        const bool panel = image && image->isActiveAndEnabled() && image->color.a > 0.01f;
        const bool readable = text && text->isActiveAndEnabled() && !text->text.empty();
        // A button blocks the spot even when its image is too faint to count as a panel.
        if (panel || readable || o->GetComponent<Button>()) found.push_back(r);
    }
    if (const Camera* camera = Camera::main())
        for (const GameObject* tower : scene.FindGameObjectsWithTag("Target"))
            if (tower->activeInHierarchy())
                if (auto r = ScreenFootprint::RectOf(*tower, *camera)) found.push_back(*r);
    return found;
}
}  // namespace

Rect ClearPlace::Clamped(const Rect& rect, const Rect& screen, float margin) {
    const float dx = Axis(rect.xMin(), rect.xMax(), screen.xMin() + margin, screen.xMax() - margin);
    const float dy = Axis(rect.yMin(), rect.yMax(), screen.yMin() + margin, screen.yMax() - margin);
    return Rect(rect.x + dx, rect.y + dy, rect.width, rect.height);
}

void ClearPlace::Start() {
    RectTransform* own = RectTransform::Of(gameObject());
    const Camera* camera = Camera::main();
    if (!own || !camera) return;
    const Rect screen(0, 0, static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    const Rect start = own->ScreenRect();
    Rect chosen = Clamped(start, screen, margin);
    const std::vector<Rect> obstacles = Obstacles(*gameObject(), screen);
    auto clear = [&](const Rect& r) {
        return std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Overlaps(r, o); });
    };
    // The nearest clear spot, trying up and down in turn; none clear keeps the word on the screen.
    const Rect base = chosen;
    // Offsets run 0, +20, -20, +40 and so on with the default step, so the first clear spot is the
    // nearest one tried. The step must be above zero, or d would never grow.
    for (float d = 0; d < screen.height; d += step) {
        bool found = false;
        for (float sign : {1.0f, -1.0f}) {
            // Clamping each try keeps it on the screen; tries beyond an edge all land on the same
            // spot at the margin.
            const Rect tried = Clamped(Rect(base.x, base.y + sign * d, base.width, base.height), screen, margin);
            if (clear(tried)) {
                chosen = tried;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    const Vector2 from = start.center(), to = chosen.center();
    if (from.x == to.x && from.y == to.y) return;
    // Adding the difference of two converted points, rather than setting one, moves the word by
    // exactly the shift found, from wherever it is anchored.
    own->anchoredPosition = own->anchoredPosition + (own->AnchoredPositionFor(to) - own->AnchoredPositionFor(from));
}

void ClearPlace::Inspect(Inspector& in) {
    in.Field("margin", margin);
    in.Field("step", step);
}
