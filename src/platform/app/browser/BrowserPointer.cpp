/*
 * Feeds the canvas's touch and mouse events to the engine's Input. The constructor registers plain
 * callbacks with `this` as their user data, and each callback gets the object back through Of,
 * turns the event's CSS position into game pixels with PixelOf and calls Input at once, between
 * the engine's frames. Touch starts and mouse presses try to start the sound before they feed
 * anything. The destructor takes the callbacks off again.
 */
#include "platform/app/browser/BrowserPointer.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/input/Input.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/time/Engine.hpp"

// The JavaScript in EM_ASM blocks is not C++: clang-format would split its operators (=== into
// == =), so this file keeps the layout it is written in.
// clang-format off

namespace {
constexpr const char* kCanvas = "#canvas";

BrowserPointer& Of(void* data) { return *static_cast<BrowserPointer*>(data); }

using TouchFeed = void (Input::*)(int finger, Vector2 position);

// Only the fingers that changed in this event: the others are already where the game has them.
EM_BOOL FeedTouches(const EmscriptenTouchEvent& event, BrowserPointer& pointer, TouchFeed feed) {
    // The three touch events differ only in which Input method they call, so that method comes in
    // as a member pointer and the loop is shared.
    Input& input = pointer.engine().input();
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        if (touch.isChanged)
            (input.*feed)(static_cast<int>(touch.identifier), pointer.PixelOf(touch.targetX, touch.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* data) {
    Of(data).StartSoundOnce();
    return FeedTouches(*event, Of(data), &Input::TouchDown);
}

EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* event, void* data) {
    return FeedTouches(*event, Of(data), &Input::TouchMove);
}

// Cancelled touches come here too: when the browser takes a finger away, it is lifted like any
// other and does not stay held in Input.
EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* event, void* data) {
    return FeedTouches(*event, Of(data), &Input::TouchUp);
}

// The browser numbers the buttons 0 left, 1 middle, 2 right. The middle one and any beyond give
// nullopt, so they press nothing.
std::optional<PointerButton> ButtonOf(const EmscriptenMouseEvent& event) {
    if (event.button == 0) return PointerButton::Primary;
    if (event.button == 2) return PointerButton::Secondary;
    return std::nullopt;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    pointer.StartSoundOnce();
    if (const auto button = ButtonOf(*event))
        pointer.engine().input().PressPointer(pointer.PixelOf(event->targetX, event->targetY), *button);
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    pointer.engine().input().MovePointer(pointer.PixelOf(event->targetX, event->targetY));
    return EM_TRUE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    if (const auto button = ButtonOf(*event))
        pointer.engine().input().ReleasePointer(pointer.PixelOf(event->targetX, event->targetY), *button);
    return EM_TRUE;
}
}  // namespace

BrowserPointer::BrowserPointer(Engine& engine) : engine_(engine) {
    // The browser keeps the raw `this`, so the object has to stay at one address for as long as
    // the callbacks are set.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchStart);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchMove);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseDown);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouseMove);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouseUp);
}

BrowserPointer::~BrowserPointer() {
    // A null callback removes the listener. Left in place, it would hand the next event a pointer
    // to a destroyed object.
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

Vector2 BrowserPointer::PixelOf(double cssX, double cssY) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const Input& input = engine_.input();
    // A canvas without a laid-out size would divide by zero below, so the pointer stays where it
    // was last fed.
    if (cssWidth <= 0 || cssHeight <= 0) return input.fedPointer();
    const double sx = input.screenWidth / cssWidth, sy = input.screenHeight / cssHeight;
    // The y axis flips from top-down to bottom-up. On a 400x800 CSS canvas with an 800x1600 buffer
    // both scales are 2, so (100, 200) becomes (200, 1600 - 400) = (200, 1200).
    return {static_cast<float>(cssX * sx), static_cast<float>(input.screenHeight - cssY * sy)};
}

void BrowserPointer::StartSoundOnce() {
    // The script returns 0 when it had to resume a context, because resume() finishes later. The
    // flag then stays false and the next press looks again, until a press finds no context
    // waiting.
    if (soundStarted_) return;
    // Inside the player's own touch: the one moment a browser lets a sound context start.
    soundStarted_ = EM_ASM_INT({
        if (typeof AL === 'undefined' || !AL.contexts) return 1;
        var running = 1;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state !== 'running') {
                context.audioCtx.resume();
                running = 0;
            }
        }
        return running;
    }) != 0;
}
// clang-format on
