#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/KeyCode.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// The pointer's buttons, numbered as GetMouseButton reads them. Mouse and touch are one pointer:
// the primary is the left mouse button or the first finger, the secondary the right mouse button
// or a second finger put down while the first is held.
enum class PointerButton : int { Primary = 0, Secondary = 1 };

// The pointer and the keyboard, as this frame sees them.
// Hosts and tests feed events between frames, frame services (the auto-player) during one; the
// engine latches them at the start of a frame, so every phase of one frame reads one position and
// one set of buttons, and what is fed during a frame is seen from the next.
class Input {
public:
    // Reading (the current engine's input). `button` 0 is the primary, 1 the secondary.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, origin at the bottom left
    // The primary pointer was pressed this frame, and not on a screen control: the one test for
    // a tap on the world (the floor, a collider). A press on a control belongs to the control.
    static bool GetWorldPressDown();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static Input& Current();
    // The engine names the input these reads see: its own while it runs, so the reads need no
    // engine of their own.
    static void SetCurrent(Input* input);

    // Feeding: a mouse, or a host that does its own touch bookkeeping.
    void MovePointer(Vector2 position);
    void PressPointer(Vector2 position, PointerButton button = PointerButton::Primary);
    void ReleasePointer(PointerButton button = PointerButton::Primary);
    void ReleasePointer(Vector2 position, PointerButton button = PointerButton::Primary);
    // Feeding: touches by the host's finger ids. The first finger is the primary button; a
    // second one while it is held is the secondary, and further fingers are ignored. The pointer
    // follows the primary finger, or the secondary while no primary is down, so a second finger
    // does not make a drag jump.
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Presses and releases a key within the next frame.
    void TapKey(KeyCode key);

    // Engine side: the primary button.
    void BeginFrame();
    bool pointerDown() const { return Latched(PointerButton::Primary).down; }
    bool pointerHeld() const { return Latched(PointerButton::Primary).held; }
    bool pointerUp() const { return Latched(PointerButton::Primary).up; }
    Vector2 pointer() const { return latchedPosition_; }
    Vector2 pointerLastFrame() const { return previousPosition_; }
    // Host side: where the pointer was last fed, which this frame need not see yet (a host that
    // presses where the cursor already is).
    Vector2 fedPointer() const { return position_; }
    // Set by the screen overlay when this frame's press landed on a control.
    bool pressTakenByControl = false;
    // Screen size in pixels, set by the host (the camera and overlay read it).
    int screenWidth = 1080;
    int screenHeight = 1920;

private:
    struct Button {
        bool physicalHeld = false;
        bool pendingPress = false;
        bool pendingRelease = false;
        bool down = false;  // latched for this frame
        bool held = false;
        bool up = false;
    };
    static constexpr std::size_t kButtons = 2;
    static constexpr int kNoFinger = -1;
    Button& ButtonOf(PointerButton button) { return buttons_[static_cast<std::size_t>(button)]; }
    const Button& Latched(PointerButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
    static const Button* Read(int button);
    void Press(PointerButton button);
    void Release(PointerButton button);

    Vector2 position_{0, 0};  // as fed
    Vector2 previousPosition_{0, 0};
    Vector2 latchedPosition_{0, 0};
    std::array<Button, kButtons> buttons_{};
    std::array<int, kButtons> fingers_{kNoFinger, kNoFinger};  // the finger holding each button

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyPhysical_{};
    std::array<bool, kKeys> keyPendingDown_{};
    std::array<bool, kKeys> keyPendingUp_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyUp_{};
};
