/*
 * Sets the camera's field of view from its current aspect every frame. It starts from the stored
 * fieldOfView, not the camera's last value, so repeated fits do not add up.
 */
#include "content/flow/PortraitFit.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/render/Camera.hpp"

float PortraitFit::FieldOfViewFor(float fov, float referenceAspect, float aspect) {
    if (aspect <= 0 || aspect >= referenceAspect) return fov;
    constexpr float kDegToRad = 0.017453292f;
    // Half the width seen at distance 1. 60 degrees at 9:16 gives about 0.325; divided by 0.45 for
    // 9:20 that is 0.722, or about 71.6 degrees.
    const float halfWidth = std::tan(fov * 0.5f * kDegToRad) * referenceAspect;
    return 2.0f * std::atan(halfWidth / aspect) / kDegToRad;
}

void PortraitFit::Awake() { Fit(); }

// The window may be resized at any time.
void PortraitFit::LateUpdate() { Fit(); }

void PortraitFit::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (camera) camera->fieldOfView = FieldOfViewFor(fieldOfView, referenceAspect, camera->aspect());
}

void PortraitFit::Inspect(Inspector& in) {
    in.Field("referenceAspect", referenceAspect);
    in.Field("fieldOfView", fieldOfView);
}
