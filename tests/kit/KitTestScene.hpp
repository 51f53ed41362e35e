/*
 * Shared set-up for the kit tests: a tagged main camera and the screen's midpoint in pixels, from
 * which pointer positions are worked out.
 */
#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Engine.hpp"

namespace kittest {

// The main camera at (0, 0, −10) looking along +Z, on a 1080×1920 screen.
inline Camera* MakeMainCamera(Vector3 position = {0, 0, -10}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
}

// A 1080×1920 screen gives (540, 960). Casting before dividing keeps the half pixel of an odd
// size.
inline Vector2 ScreenCentre(Engine& engine) {
    return {static_cast<float>(engine.input().screenWidth) / 2, static_cast<float>(engine.input().screenHeight) / 2};
}

}  // namespace kittest
