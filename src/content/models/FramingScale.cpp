/*
 * Multiplies the object's starting local scale by a factor taken from the main camera's height,
 * writing it only when the factor changes.
 */
#include "content/models/FramingScale.hpp"

#include <algorithm>

#include "content/scenes/SceneLayout.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

float FramingScale::FactorAt(float cameraHeight) {
    return std::max(1.0f, cameraHeight / SceneLayout::kCameraPosition.y);
}

void FramingScale::Start() {
    // Each factor multiplies this first scale, so successive changes never compound.
    base_ = transform()->localScale();
    LateUpdate();
}

void FramingScale::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const float factor = FactorAt(camera->transform()->position().y);
    // The factor is at least 1, so the initial 0 always lets the first one through.
    if (factor == applied_) return;
    applied_ = factor;
    transform()->SetLocalScale(base_ * factor);
}

void FramingScale::Inspect(Inspector& in) {
    in.Field("base", base_);
    in.Field("applied", applied_);
}
