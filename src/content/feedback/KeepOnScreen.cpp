#include "content/feedback/KeepOnScreen.hpp"

#include <algorithm>

#include "platform/app/ScreenFootprint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

void KeepOnScreen::LateUpdate() {
    if (!placed_) {
        home_ = transform()->localPosition();
        placed_ = true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Measured where it was built each frame: the camera moves and the piece may move away
    // from the edge.
    transform()->SetLocalPosition(home_);
    const std::optional<Rect> rect = ScreenFootprint::RectOf(*gameObject(), *camera);
    if (!rect) return;
    const float width = static_cast<float>(camera->pixelWidth());
    float shift = 0;  // screen pixels to the right
    if (rect->width + 2 * margin >= width) {
        shift = width / 2 - rect->center().x;
    } else if (rect->xMin() < margin) {
        shift = margin - rect->xMin();
    } else if (rect->xMax() > width - margin) {
        shift = width - margin - rect->xMax();
    }
    if (shift == 0) return;
    // Pixels into world units at the label's depth, along the camera's right.
    const Vector3 at = transform()->position();
    const Vector3 right = camera->transform()->right();
    const float perUnit = camera->WorldToScreenPixel(at + right).x - camera->WorldToScreenPixel(at).x;
    if (perUnit <= 0) return;
    transform()->SetPosition(at + right * (shift / perUnit));
}

void KeepOnScreen::Inspect(Inspector& in) { in.Field("margin", margin); }
