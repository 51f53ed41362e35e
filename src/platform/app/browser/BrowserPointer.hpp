#pragma once

class Engine;
struct Vector2;

// Touch and mouse on the page's canvas as the game's pointer, in drawing-buffer pixels from the
// bottom left. Every finger goes to the engine's touch input by the browser's own identifier, so
// the first finger is the primary button and a second one the secondary, as in the window. The
// mouse's left and right buttons are the primary and the secondary on desktop browsers. The first
// touch or click also starts the page's sound, which browsers hold back until the player acts.
class BrowserPointer {
public:
    explicit BrowserPointer(Engine& engine);
    ~BrowserPointer();
    BrowserPointer(const BrowserPointer&) = delete;
    BrowserPointer& operator=(const BrowserPointer&) = delete;

    Engine& engine() { return engine_; }
    // A place on the canvas in CSS pixels from the top left, as the game's pixels.
    Vector2 PixelOf(double cssX, double cssY) const;
    void StartSoundOnce();

private:
    Engine& engine_;
    bool soundStarted_ = false;
};
