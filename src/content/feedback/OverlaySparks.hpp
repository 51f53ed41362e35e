#pragma once
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class Transform;

// The sparks of feedback, made on the overlay at screen pixels (origin bottom left) under the
// HUD's effects layer; each one goes by itself. None of them catches a press.
class OverlaySparks {
public:
    static GameObject* Flash(Transform* layer, Vector3 at, float size, Color color);
    static GameObject* Ring(Transform* layer, Vector3 at);
    static constexpr float kCoinSeconds = 0.55f;  // a coin's flight, after its delay
    static GameObject* Coin(Transform* layer, Vector3 from, Vector3 to, float delay);
    static GameObject* SpeedLine(Transform* layer, Vector3 from, Vector3 to, float length);
    static GameObject* Notice(Transform* layer, Vector3 at, const std::string& text);
};
