#include "platform/app/browser/BrowserPointer.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/time/Engine.hpp"

namespace {
constexpr const char* kCanvas = "#canvas";

BrowserPointer& Of(void* data) { return *static_cast<BrowserPointer*>(data); }

const EmscriptenTouchPoint* FindTouch(const EmscriptenTouchEvent& event, long id, bool changedOnly) {
    for (int i = 0; i < event.numTouches; ++i)
        if (event.touches[i].identifier == id && (!changedOnly || event.touches[i].isChanged)) return &event.touches[i];
    return nullptr;
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    pointer.StartSoundOnce();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        if (pointer.primaryTouch < 0 && !pointer.mouseDown) {
            pointer.primaryTouch = touch.identifier;
            pointer.PressAt(touch.targetX, touch.targetY);
        } else if (pointer.secondaryTouch < 0 && touch.identifier != pointer.primaryTouch) {
            pointer.secondaryTouch = touch.identifier;
            pointer.SecondaryChanged(true);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    if (const EmscriptenTouchPoint* touch = FindTouch(*event, pointer.primaryTouch, true))
        pointer.MoveTo(touch->targetX, touch->targetY);
    return EM_TRUE;
}

EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    if (const EmscriptenTouchPoint* touch = FindTouch(*event, pointer.primaryTouch, true)) {
        pointer.primaryTouch = -1;
        pointer.ReleaseAt(touch->targetX, touch->targetY);
    }
    if (FindTouch(*event, pointer.secondaryTouch, true)) {
        pointer.secondaryTouch = -1;
        pointer.SecondaryChanged(false);
    }
    return EM_TRUE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    pointer.StartSoundOnce();
    if (event->button == 2) {
        pointer.SecondaryChanged(true);
    } else if (event->button == 0 && pointer.primaryTouch < 0) {
        pointer.mouseDown = true;
        pointer.PressAt(event->targetX, event->targetY);
    }
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    if (pointer.primaryTouch < 0) pointer.MoveTo(event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void* data) {
    BrowserPointer& pointer = Of(data);
    if (event->button == 2) {
        pointer.SecondaryChanged(false);
    } else if (event->button == 0 && pointer.mouseDown) {
        pointer.mouseDown = false;
        pointer.ReleaseAt(event->targetX, event->targetY);
    }
    return EM_TRUE;
}
}  // namespace

BrowserPointer::BrowserPointer(Engine& engine) : engine_(engine) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchStart);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchMove);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseDown);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouseMove);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouseUp);
}

BrowserPointer::~BrowserPointer() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

void BrowserPointer::PressAt(double cssX, double cssY) {
    MoveTo(cssX, cssY);
    Input& input = engine_.input();
    input.PressPointer(input.pointer());
}

void BrowserPointer::MoveTo(double cssX, double cssY) {
    // Page coordinates run from the top in CSS pixels; the game wants drawing-buffer pixels from
    // the bottom.
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return;
    Input& input = engine_.input();
    const double sx = input.screenWidth / cssWidth, sy = input.screenHeight / cssHeight;
    input.MovePointer({static_cast<float>(cssX * sx), static_cast<float>(input.screenHeight - cssY * sy)});
}

void BrowserPointer::ReleaseAt(double cssX, double cssY) {
    MoveTo(cssX, cssY);
    engine_.input().ReleasePointer();
}

void BrowserPointer::SecondaryChanged(bool down) {
    if (secondaryButton) secondaryButton(down);
}

void BrowserPointer::StartSoundOnce() {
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
