#pragma once
#include "platform/math/Color.hpp"
#include "platform/math/Matrix4x4.hpp"
#include "platform/math/Vector3.hpp"

// What every pass of one picture shares: the camera and the light.
struct RenderView {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Vector3 cameraForward{0, 0, 1};
    Matrix4x4 cameraRotation;  // for labels and sprites that face the camera
    bool hasLight = false;
    bool shadows = false;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::white();
    Color ambient = Color::white();
    float time = 0;  // unscaled seconds, for pulses that run during pauses
};
