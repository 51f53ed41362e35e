#pragma once
#include <functional>

class Engine;

// Touch and mouse on the page's canvas as the game's one pointer, in drawing-buffer pixels from
// the bottom left. The first finger down is the pointer until it lifts; a second finger while it
// is down is the secondary button. The mouse works the same on desktop browsers. The first touch
// or click also starts the page's sound, which browsers hold back until the player acts.
class BrowserPointer {
public:
    explicit BrowserPointer(Engine& engine);
    ~BrowserPointer();
    BrowserPointer(const BrowserPointer&) = delete;
    BrowserPointer& operator=(const BrowserPointer&) = delete;

    // Where a second finger goes until the engine's input has a secondary button of its own.
    std::function<void(bool down)> secondaryButton;

    void PressAt(double cssX, double cssY);
    void MoveTo(double cssX, double cssY);
    void ReleaseAt(double cssX, double cssY);
    void SecondaryChanged(bool down);
    void StartSoundOnce();

    long primaryTouch = -1;    // identifier of the finger that is the pointer; -1: none
    long secondaryTouch = -1;  // identifier of the finger that holds the secondary button
    bool mouseDown = false;

private:
    Engine& engine_;
    bool soundStarted_ = false;
};
