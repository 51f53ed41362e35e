#include "kit/control/RotateClickedObject.hpp"

#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"

void RotateClickedObject::Start() {
    _sensitivity = 0.4f;
    _rotation = Vector3::zero();
}

void RotateClickedObject::Update() {
    if (!_isRotating) return;
    // A release while the component was off never reached it: the button's state decides.
    if (!Input::GetMouseButton(0)) {
        _isRotating = false;
        return;
    }
    const Vector3 pointer = Input::mousePosition();
    _mouseOffset = pointer - _mouseReference;
    _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
    transform()->Rotate(_rotation);
    _mouseReference = pointer;
}

void RotateClickedObject::OnMouseDown() {
    _isRotating = true;
    _mouseReference = Input::mousePosition();
}

void RotateClickedObject::OnMouseUp() { _isRotating = false; }

// Switched off mid-gesture, it hears no release; the gesture ends here instead.
void RotateClickedObject::OnDisable() { _isRotating = false; }
