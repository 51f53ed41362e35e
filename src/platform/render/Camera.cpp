/*
 * Converts points between screen pixels, viewport (0 to 1 across the picture), camera-local and
 * world space, and builds rays and matrices from the same lens settings. Pixel conversions go
 * through the viewport, and z travels along as the depth in front of the camera. Enabled cameras
 * also enter one list shared by all engines, from which the main camera is picked on each request.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/time/Engine.hpp"

namespace {
// Enabled cameras of every engine; main() keeps those of the active scene.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unlist(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}
}  // namespace

// `listed_` is left out on purpose: a copy that took over true would return early from OnEnable
// and never enter the list.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      depth(other.depth),
      aspectOverride_(other.aspectOverride_) {}

// The list holds raw pointers, so a camera destroyed while still enabled must take itself out or
// main() would read freed memory.
Camera::~Camera() {
    if (listed_) Unlist(this);
}

void Camera::OnEnable() {
    if (listed_) return;
    listed_ = true;
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    Unlist(this);
}

// Searches afresh on each call, so changes of scene, tag or enabled state count at once; the
// pointer is null when no camera qualifies.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    const Scene* active = &Engine::Current().activeScene();
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (c->scene() != active || !c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        // An object waiting to be destroyed can still have its camera in the list.
        if (c->gameObject()->destroyRequested()) continue;
        // The one made first, whatever order they were switched on in.
        if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
    }
    return best;
}

// A positive override wins over the screen's shape. A screen of 1920 by 1080 gives about 1.78; one
// without height gives 1 instead of dividing by zero.
float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Without a running engine there is no Input to ask, so the screen counts as one pixel by one.
int Camera::pixelWidth() const { return Engine::HasCurrent() ? Input::Current().screenWidth : 1; }
int Camera::pixelHeight() const { return Engine::HasCurrent() ? Input::Current().screenHeight : 1; }

Vector3 Camera::ScreenToViewportPoint(Vector3 pixel) const {
    return {pixel.x / static_cast<float>(std::max(1, pixelWidth())),
            pixel.y / static_cast<float>(std::max(1, pixelHeight())), pixel.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// Maps 0..1 to -1..1, then scales by half the view's size. That half height is `orthographicSize`
// at any depth, or tan(fov / 2) times the depth in perspective: with a 90 degree field and aspect
// 2, viewport (1, 0.5) at depth 10 becomes (20, 0, 10).
Vector3 Camera::ViewportToLocal(Vector3 v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {nx * halfHeight * aspect() * v.z, ny * halfHeight * v.z, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ViewportToLocal(viewport);
}

// Undoes ViewportToWorldPoint. The object's scale plays no part in either direction.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    if (orthographic) {
        return {(local.x / (orthographicSize * aspect()) + 1.0f) * 0.5f, (local.y / orthographicSize + 1.0f) * 0.5f,
                local.z};
    }
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point in the camera's own plane would divide by zero, so a tiny depth stands in for the
    // division; the returned z is still the true one.
    const float z = local.z != 0.0f ? local.z : 1e-6f;
    return {(local.x / (z * halfHeight * aspect()) + 1.0f) * 0.5f, (local.y / (z * halfHeight) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixel) const { return ViewportToWorldPoint(ScreenToViewportPoint(pixel)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector2 Camera::WorldToScreenPixel(Vector3 world) const {
    const Vector3 p = WorldToScreenPoint(world);
    return {p.x, p.y};
}

std::optional<Vector2> Camera::WorldToScreenPixelInFront(Vector3 world) const {
    const Vector3 p = WorldToScreenPoint(world);
    // Behind the camera the division by a negative depth mirrors x and y, giving a pixel that
    // looks valid, so the sign of z has to decide.
    if (p.z <= 0) return std::nullopt;
    return Vector2{p.x, p.y};
}

// The ray starts on the near plane, so nothing nearer is hit. Orthographic rays all run along the
// camera's forward; perspective rays run from the camera's position through the near point, which
// needs a `nearClipPlane` other than zero to have a direction.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Transform* t = transform();
    const Vector3 nearLocal = ViewportToLocal(Vector3(viewport.x, viewport.y, nearClipPlane));
    const Vector3 origin = t->position() + t->rotation() * nearLocal;
    if (orthographic) return Ray(origin, t->forward());
    return Ray(origin, t->rotation() * nearLocal);
}

Ray Camera::ScreenPointToRay(Vector3 pixel) const { return ViewportPointToRay(ScreenToViewportPoint(pixel)); }

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // `orthographicSize` is half the height: size 5 at aspect 2 spans -10..10 by -5..5.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The pose is built with unit scale, so a scaled camera object does not stretch the view. The flip
// stands on the left because it must act after the move into camera space.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The engine's space is left-handed with +Z forward; camera space flips z so it looks down −Z.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

void Camera::Inspect(Inspector& in) {
    in.Field("fieldOfView", fieldOfView);
    in.Field("nearClipPlane", nearClipPlane);
    in.Field("farClipPlane", farClipPlane);
    in.Field("orthographic", orthographic);
    in.Field("orthographicSize", orthographicSize);
    in.Field("backgroundColor", backgroundColor);
    in.Field("depth", depth);
}
