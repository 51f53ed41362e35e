#pragma once
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Matrix4x4.hpp"
#include "platform/math/Ray.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// A view into the world from its object: it looks along the object's forward (+Z), x to the
// right, y up. Screen points are pixels from the bottom left; viewport points run from 0 to 1;
// the z of either is the distance in front of the camera along its forward.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int depth = 0;

    // The first enabled camera on an active object tagged "MainCamera" in the active scene.
    static Camera* main();

    // Width over height of the screen, unless SetAspect fixed it.
    float aspect() const;
    void SetAspect(float value) { aspectOverride_ = value; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    // From the near plane through the pixel.
    Ray ScreenPointToRay(Vector3 pixel) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 pixel) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 pixel) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The pixel a world point shows at, where the pointer would press it or an overlay would
    // mark it. The plain form drops the depth, so a point behind the camera mirrors onto the
    // screen; the checked form gives nothing for a point that is not in front of the camera.
    Vector2 WorldToScreenPixel(Vector3 world) const;
    std::optional<Vector2> WorldToScreenPixelInFront(Vector3 world) const;

    // OpenGL conventions, as shaders take them: camera space looks down −Z.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    void Inspect(Inspector& in) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A point at `distance` in front of the camera for a viewport point, in camera axes.
    Vector3 ViewportToLocal(Vector3 viewport) const;
    float aspectOverride_ = 0.0f;
    bool listed_ = false;
};
