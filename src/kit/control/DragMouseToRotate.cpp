/*
 * Turns the pointer's movement since the last frame into a rotation while the primary button is
 * held.
 */
#include "kit/control/DragMouseToRotate.hpp"

#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"

void DragMouseToRotate::Start() {
    _sensitivity = 0.4f;
    _rotation = Vector3::zero();
}

void DragMouseToRotate::Update() {
    if (_isRotating) {
        const Vector3 pointer = Input::mousePosition();
        _mouseOffset = pointer - _mouseReference;
        // Moving 10 pixels right and 5 up gives -(10 + 5) * 0.4 = -6 degrees.
        _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
        transform()->Rotate(_rotation);
        // Moved along each frame, so no movement is counted twice.
        _mouseReference = pointer;
    }
    if (Input::GetMouseButtonDown(0)) {
        _isRotating = true;
        _mouseReference = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        _isRotating = false;
    }
}
