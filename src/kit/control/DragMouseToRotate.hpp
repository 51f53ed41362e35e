#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// Spins its object about its own vertical axis while the pointer is held anywhere on the
// screen: right or up turns it one way, left or down the other.
class DragMouseToRotate : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;

private:
    float _sensitivity = 0;  // degrees per pixel
    Vector3 _mouseReference;
    Vector3 _mouseOffset;
    Vector3 _rotation;
    bool _isRotating = false;
};
