#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Pins its object under the held pointer, at the object's own depth from the main camera.
class ObjectToMousePosition : public MonoBehaviour {
public:
    void Update() override;
};
