#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// Spins its object about its own vertical axis while a press that landed on the object's own
// collider is held.
class RotateClickedObject : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;

private:
    float _sensitivity = 0;  // degrees per pixel
    Vector3 _mouseReference;
    Vector3 _mouseOffset;
    Vector3 _rotation;
    bool _isRotating = false;
};
