#pragma once
#include <array>
#include <vector>

#include "platform/input/KeyCode.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// The primary pointer (mouse and touch are one) and the keyboard, as this frame sees them.
// Hosts and tests feed events between frames; the engine latches them at the start of a frame.
class Input {
public:
    // Reading (the current engine's input).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, origin at the bottom left
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static Input& Current();

    // Feeding.
    void MovePointer(Vector2 position);
    void PressPointer(Vector2 position);
    void ReleasePointer();
    void ReleasePointer(Vector2 position);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Presses and releases a key within the next frame.
    void TapKey(KeyCode key);

    // Engine side.
    void BeginFrame();
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vector2 pointer() const { return position_; }
    Vector2 pointerLastFrame() const { return previousPosition_; }
    // Set by the screen overlay when this frame's press landed on a control.
    bool pressTakenByControl = false;
    // Screen size in pixels, set by the host (the camera and overlay read it).
    int screenWidth = 1080;
    int screenHeight = 1920;

private:
    struct PendingPointer {
        bool press = false;
        bool release = false;
    };
    Vector2 position_{0, 0};
    Vector2 previousPosition_{0, 0};
    Vector2 latchedPosition_{0, 0};
    bool physicalHeld_ = false;
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyPhysical_{};
    std::array<bool, kKeys> keyPendingDown_{};
    std::array<bool, kKeys> keyPendingUp_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyUp_{};
};
