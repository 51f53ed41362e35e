/*
 * Places the rectangle at the Transform's screen point, measures where it is then drawn, and
 * shifts it if clamping to the screen moves it; the Transform is only read.
 */
#include "content/feedback/ScreenAnchor.hpp"

#include "content/feedback/ClearPlace.hpp"
#include "platform/render/Camera.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

void ScreenAnchor::LateUpdate() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Vector3 p = transform()->position();
    rect->anchoredPosition = rect->AnchoredPositionFor({p.x, p.y});
    // Whole on the screen, even when it starts or ends at an edge.
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Rect screen(0, 0, static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    const Rect drawn = rect->ScreenRect();
    const Rect kept = ClearPlace::Clamped(drawn, screen, kMargin);
    // Moves by the difference: a rectangle drawn from x = -20 and kept at 8 shifts 28 pixels
    // right.
    if (kept.x != drawn.x || kept.y != drawn.y)
        rect->anchoredPosition = rect->AnchoredPositionFor({p.x + kept.x - drawn.x, p.y + kept.y - drawn.y});
}
