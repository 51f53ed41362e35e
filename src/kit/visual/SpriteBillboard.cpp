/*
 * Turns the object towards the main camera each frame; without one it is left alone.
 */
#include "kit/visual/SpriteBillboard.hpp"

#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

void SpriteBillboard::Update() {
    if (const Camera* camera = Camera::main()) transform()->LookAt(camera->transform()->position(), Vector3::up());
}
