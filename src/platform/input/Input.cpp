/*
 * Collects pointer, touch and key events as they arrive and releases them to readers one frame at
 * a time. Feeding methods update the physical state and set pending flags for changes; BeginFrame
 * copies these into the latched fields and clears the pending flags. The static reads look only at
 * latched fields of the instance given to SetCurrent, which must therefore be called before them.
 */
#include "platform/input/Input.hpp"

#include "platform/services/Assert.hpp"

namespace {
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
constexpr std::size_t kPrimary = static_cast<std::size_t>(PointerButton::Primary);
constexpr std::size_t kSecondary = static_cast<std::size_t>(PointerButton::Secondary);
// A plain pointer that nothing here deletes, so the Input must outlive its time as the current
// one.
Input* currentInput = nullptr;
}  // namespace

Input& Input::Current() {
    VL_ASSERT(currentInput, "no engine is running");
    return *currentInput;
}

void Input::SetCurrent(Input* input) { currentInput = input; }

// Any number other than 0 or 1 yields null, which the three button reads turn into false.
const Input::Button* Input::Read(int button) {
    if (button < 0 || button >= static_cast<int>(kButtons)) return nullptr;
    return &Current().buttons_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    const Button* b = Read(button);
    return b && b->down;
}
bool Input::GetMouseButton(int button) {
    const Button* b = Read(button);
    return b && b->held;
}
bool Input::GetMouseButtonUp(int button) {
    const Button* b = Read(button);
    return b && b->up;
}
Vector3 Input::mousePosition() {
    Vector2 p = Current().latchedPosition_;
    return {p.x, p.y, 0};
}
bool Input::GetWorldPressDown() { return Current().pointerDown() && !Current().pressTakenByControl; }
bool Input::GetKeyDown(KeyCode key) { return Current().keyDown_[Index(key)]; }
bool Input::GetKey(KeyCode key) { return Current().keyHeld_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Current().keyUp_[Index(key)]; }
bool Input::anyKeyDown() {
    for (bool down : Current().keyDown_)
        if (down) return true;
    for (const Button& b : Current().buttons_)
        if (b.down) return true;
    return false;
}

void Input::MovePointer(Vector2 position) { position_ = position; }

void Input::Press(PointerButton button) {
    Button& b = ButtonOf(button);
    // Only a change from up to down counts, so repeated presses of a held button produce no second
    // down.
    if (!b.physicalHeld) b.pendingPress = true;
    b.physicalHeld = true;
}

void Input::Release(PointerButton button) {
    Button& b = ButtonOf(button);
    if (b.physicalHeld) b.pendingRelease = true;
    b.physicalHeld = false;
}

void Input::PressPointer(Vector2 position, PointerButton button) {
    position_ = position;
    Press(button);
}

void Input::ReleasePointer(PointerButton button) { Release(button); }

void Input::ReleasePointer(Vector2 position, PointerButton button) {
    position_ = position;
    Release(button);
}

void Input::TouchDown(int finger, Vector2 position) {
    // A finger already holding a button is ignored, so a repeated touch-down can't take both
    // slots.
    if (finger == kNoFinger || fingers_[kPrimary] == finger || fingers_[kSecondary] == finger) return;
    if (fingers_[kPrimary] == kNoFinger) {
        fingers_[kPrimary] = finger;
        PressPointer(position, PointerButton::Primary);
    } else if (fingers_[kSecondary] == kNoFinger) {
        fingers_[kSecondary] = finger;
        // Press, not PressPointer: the second finger's position is dropped so the pointer stays
        // with the first.
        Press(PointerButton::Secondary);
    }
}

void Input::TouchMove(int finger, Vector2 position) {
    if (finger == kNoFinger) return;
    if (fingers_[kPrimary] == finger || (fingers_[kSecondary] == finger && fingers_[kPrimary] == kNoFinger))
        position_ = position;
}

void Input::TouchUp(int finger, Vector2 position) {
    // Without this check the empty-slot value would match each free slot in the loop.
    if (finger == kNoFinger) return;
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (fingers_[i] != finger) continue;
        // Must precede freeing the slot, because TouchMove recognizes a finger by the slot it
        // holds.
        TouchMove(finger, position);
        fingers_[i] = kNoFinger;
        Release(static_cast<PointerButton>(i));
    }
}

void Input::PressKey(KeyCode key) {
    if (!keyPhysical_[Index(key)]) keyPendingDown_[Index(key)] = true;
    keyPhysical_[Index(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (keyPhysical_[Index(key)]) keyPendingUp_[Index(key)] = true;
    keyPhysical_[Index(key)] = false;
}

// On a key already held, the press adds nothing and only the release is queued.
void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void Input::BeginFrame() {
    // Saved before the overwrite. If 5 was latched and 7 then 9 were fed, this frame has previous
    // 5 and current 9.
    previousPosition_ = latchedPosition_;
    latchedPosition_ = position_;
    for (Button& b : buttons_) {
        b.down = b.pendingPress;
        b.up = b.pendingRelease;
        // A press and release between two frames is a tap: down and up in the same frame.
        b.held = b.physicalHeld || b.pendingPress;
        if (b.pendingPress && b.pendingRelease) b.held = b.physicalHeld;
        b.pendingPress = b.pendingRelease = false;
    }
    // A control's claim lasts for one frame's press only.
    pressTakenByControl = false;
    for (std::size_t i = 0; i < kKeys; ++i) {
        keyDown_[i] = keyPendingDown_[i];
        keyUp_[i] = keyPendingUp_[i];
        // A tapped key reads as held for its one frame, since the pending press counts; a tapped
        // button reads as not held.
        keyHeld_[i] = keyPhysical_[i] || keyPendingDown_[i];
        keyPendingDown_[i] = keyPendingUp_[i] = false;
    }
}
