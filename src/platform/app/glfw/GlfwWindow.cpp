/*
 * Owns the GLFW window with its OpenGL ES context and turns window events into engine input and
 * application messages. The constructor either sets everything up or leaves window_ null with the
 * reason in error_. GLFW's callbacks run inside PollEvents and carry only the GLFWwindow, so Of
 * finds the object through the window's user pointer. A new framebuffer size goes to Input at once
 * and raises a flag, which the host collects with TakeResize to resize its backend.
 */
#include "platform/app/glfw/GlfwWindow.hpp"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <optional>

#include "platform/input/KeyCode.hpp"
#include "platform/render/gles3/DriverAllocations.hpp"
#include "platform/time/Engine.hpp"

namespace {
// GLFW hands its error text to a callback, so it is kept here for the messages below. It is
// cleared before each glfwInit so that an old error is not quoted for a new failure.
std::string lastGlfwError;
extern "C" void OnGlfwError(int, const char* description) { lastGlfwError = description ? description : "unknown"; }

// The ranges map by offset, which needs KeyCode to list its letters, digits and function keys in
// the same unbroken order as GLFW: GLFW_KEY_C is two past A and gives KeyCode::A + 2. Keys not
// listed give nullopt and are ignored.
std::optional<KeyCode> KeyOf(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - GLFW_KEY_0);
    // The keypad's digits share the top row's codes, so the game cannot tell them apart.
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - GLFW_KEY_KP_0);
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - GLFW_KEY_F1);
    switch (key) {
        case GLFW_KEY_SPACE: return KeyCode::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return KeyCode::Return;
        case GLFW_KEY_ESCAPE: return KeyCode::Escape;
        case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
        case GLFW_KEY_TAB: return KeyCode::Tab;
        case GLFW_KEY_LEFT_SHIFT: return KeyCode::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT: return KeyCode::RightShift;
        case GLFW_KEY_LEFT_CONTROL: return KeyCode::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL: return KeyCode::RightControl;
        case GLFW_KEY_UP: return KeyCode::UpArrow;
        case GLFW_KEY_DOWN: return KeyCode::DownArrow;
        case GLFW_KEY_LEFT: return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT: return KeyCode::RightArrow;
        default: return std::nullopt;
    }
}
}  // namespace

// Tries GLFW and shuts it down again; an empty string means it could start. No window is created,
// so opening one may still fail. It must not be called while a GlfwWindow lives, because
// glfwTerminate destroys every window.
std::string GlfwWindow::WindowSystemProblem() {
    glfwSetErrorCallback(OnGlfwError);
    lastGlfwError.clear();
    if (!glfwInit()) return "no window system: " + lastGlfwError;
    glfwTerminate();
    return {};
}

GlfwWindow::GlfwWindow(Engine& engine, const char* title) : engine_(engine) {
    DriverAllocations driver;
    glfwSetErrorCallback(OnGlfwError);
    lastGlfwError.clear();
    if (!glfwInit()) {
        error_ = "no window system: " + lastGlfwError;
        return;
    }
    // Hints only affect windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(kWidth, kHeight, title, nullptr, nullptr);
    if (!window_) {
        error_ = "no OpenGL ES 3.0 window: " + lastGlfwError;
        // The destructor does nothing when window_ is null, so GLFW has to be shut down here.
        glfwTerminate();
        return;
    }
    // glfwSwapInterval works on the current context, and the host creates its GL backend right
    // after this constructor.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(0);  // the host paces frames itself, at the target frame rate
    // Set before the callbacks, which all reach the object through it.
    glfwSetWindowUserPointer(window_, this);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetMouseButtonCallback(window_, OnButton);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
    // No event reports the first size, and monitor scaling can make it differ from kWidth x
    // kHeight. This also raises resized_, so the first TakeResize returns true.
    ReadSize();
}

GlfwWindow::~GlfwWindow() {
    if (!window_) return;
    DriverAllocations driver;
    glfwDestroyWindow(window_);
    glfwTerminate();
}

// A window that never opened counts as closed, so a loop waiting on this ends.
bool GlfwWindow::closeRequested() const { return !window_ || glfwWindowShouldClose(window_); }

void GlfwWindow::PollEvents() {
    if (window_) glfwPollEvents();
}

void GlfwWindow::Present() {
    DriverAllocations driver;
    if (window_) glfwSwapBuffers(window_);
}

bool GlfwWindow::TakeResize() {
    // Reading clears the flag, so several resizes between two calls count as one; the sizes kept
    // are the latest.
    const bool was = resized_;
    resized_ = false;
    return was;
}

GlfwWindow* GlfwWindow::Of(GLFWwindow* window) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::ReadSize() {
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return;  // minimised: keep the last layout
    Input& input = engine_.input();
    input.screenWidth = framebufferWidth_;
    input.screenHeight = framebufferHeight_;
    resized_ = true;
}

void GlfwWindow::MovePointerTo(double x, double y) {
    // The cursor comes in window coordinates from the top; the game wants framebuffer pixels
    // from the bottom, which differ on high-DPI screens.
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const double sx = static_cast<double>(framebufferWidth_) / windowWidth;
    const double sy = static_cast<double>(framebufferHeight_) / windowHeight;
    // With an 800x600 window on a 1600x1200 framebuffer both scales are 2, so (100, 50) becomes
    // (200, 1200 - 100) = (200, 1100).
    engine_.input().MovePointer({static_cast<float>(x * sx), static_cast<float>(framebufferHeight_ - y * sy)});
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) { Of(window)->MovePointerTo(x, y); }

void GlfwWindow::OnButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT && button != GLFW_MOUSE_BUTTON_RIGHT) return;
    const PointerButton which = button == GLFW_MOUSE_BUTTON_LEFT ? PointerButton::Primary : PointerButton::Secondary;
    GlfwWindow* self = Of(window);
    double x = 0, y = 0;
    // The cursor is read afresh and fed first, so the press below lands where the cursor is now,
    // even without a move event before it.
    glfwGetCursorPos(window, &x, &y);
    self->MovePointerTo(x, y);
    Input& input = self->engine_.input();
    if (action == GLFW_PRESS) input.PressPointer(input.fedPointer(), which);
    else if (action == GLFW_RELEASE) input.ReleasePointer(which);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    const auto code = KeyOf(key);
    // A held key is one press until its release, so the system's repeats are dropped.
    if (!code || action == GLFW_REPEAT) return;
    Input& input = Of(window)->engine_.input();
    if (action == GLFW_PRESS) input.PressKey(*code);
    else input.ReleaseKey(*code);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    GlfwWindow* self = Of(window);
    // Only a real change is passed on, so the game does not get the same focus message twice in a
    // row.
    if ((focused == GLFW_TRUE) == self->focused_) return;
    self->focused_ = focused == GLFW_TRUE;
    self->engine_.SendApplicationFocus(self->focused_);
}

// Minimising is the pause and is tracked apart from focus, so one can change without the other.
void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    GlfwWindow* self = Of(window);
    if ((iconified == GLFW_TRUE) == self->iconified_) return;
    self->iconified_ = iconified == GLFW_TRUE;
    self->engine_.SendApplicationPause(self->iconified_);
}

// The event's own size is ignored; ReadSize asks GLFW, so the first size and later ones take the
// same path.
void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int, int) { Of(window)->ReadSize(); }
