#include "platform/input/Input.hpp"

#include "platform/time/Engine.hpp"

namespace {
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

Input& Input::Current() { return Engine::Current().input(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerDown_; }
bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerUp_; }
Vector3 Input::mousePosition() {
    Vector2 p = Current().position_;
    return {p.x, p.y, 0};
}
bool Input::GetKeyDown(KeyCode key) { return Current().keyDown_[Index(key)]; }
bool Input::GetKey(KeyCode key) { return Current().keyHeld_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Current().keyUp_[Index(key)]; }
bool Input::anyKeyDown() {
    for (bool down : Current().keyDown_)
        if (down) return true;
    return Current().pointerDown_;
}

void Input::MovePointer(Vector2 position) { position_ = position; }

void Input::PressPointer(Vector2 position) {
    position_ = position;
    if (!physicalHeld_) pendingPress_ = true;
    physicalHeld_ = true;
}

void Input::ReleasePointer() {
    if (physicalHeld_) pendingRelease_ = true;
    physicalHeld_ = false;
}

void Input::ReleasePointer(Vector2 position) {
    position_ = position;
    ReleasePointer();
}

void Input::PressKey(KeyCode key) {
    if (!keyPhysical_[Index(key)]) keyPendingDown_[Index(key)] = true;
    keyPhysical_[Index(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (keyPhysical_[Index(key)]) keyPendingUp_[Index(key)] = true;
    keyPhysical_[Index(key)] = false;
}

void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void Input::BeginFrame() {
    previousPosition_ = latchedPosition_;
    latchedPosition_ = position_;
    pointerDown_ = pendingPress_;
    pointerUp_ = pendingRelease_;
    // A press and release between two frames is a tap: down and up in the same frame.
    pointerHeld_ = physicalHeld_ || pendingPress_;
    if (pendingPress_ && pendingRelease_) pointerHeld_ = physicalHeld_;
    pendingPress_ = pendingRelease_ = false;
    pressTakenByControl = false;
    for (std::size_t i = 0; i < kKeys; ++i) {
        keyDown_[i] = keyPendingDown_[i];
        keyUp_[i] = keyPendingUp_[i];
        keyHeld_[i] = keyPhysical_[i] || keyPendingDown_[i];
        keyPendingDown_[i] = keyPendingUp_[i] = false;
    }
}
