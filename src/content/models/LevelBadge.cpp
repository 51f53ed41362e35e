/*
 * Compares the part's screen position with the middle of the screen and moves its label to the
 * corner on the inner side, only when that side changes.
 */
#include "content/models/LevelBadge.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/TextLabel.hpp"

void LevelBadge::Place(TextLabel& badge, int side) {
    // Aligned to the corner, the text runs inwards from it, over the cell rather than past it.
    badge.alignment = side > 0 ? TextAlignment::Right : TextAlignment::Left;
    badge.transform()->SetLocalPosition({static_cast<float>(side) * kCornerX, kHeight, kCornerZ});
}

void LevelBadge::LateUpdate() {
    TextLabel* badge = label.get();
    const Camera* camera = Camera::main();
    if (!badge || !camera) return;
    const float x = camera->WorldToScreenPixel(transform()->position()).x;
    // On a screen 1000 pixels wide, x = 700 gives -1 and x = 500 still gives 1.
    const int side = x > static_cast<float>(camera->pixelWidth()) / 2 ? -1 : 1;
    if (side == side_) return;
    side_ = side;
    Place(*badge, side);
}

void LevelBadge::Inspect(Inspector& in) {
    in.Field("label", label);
    in.Field("side", side_);
}
