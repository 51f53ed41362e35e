/*
 * While the button is held, each frame converts the pointer's screen position to a world point and
 * takes over its x and y.
 */
#include "kit/control/ObjectToMousePosition.hpp"

#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

void ObjectToMousePosition::Update() {
    if (!Input::GetMouseButton(0)) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 here = transform()->position();
    const Vector3 pointer = Input::mousePosition();
    // ScreenToWorldPoint wants a distance from the camera: camera z −10 and object z 2 give 12.
    const float depth = std::fabs(here.z - cam->transform()->position().z);
    const Vector3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    transform()->SetPosition({world.x, world.y, here.z});
}
