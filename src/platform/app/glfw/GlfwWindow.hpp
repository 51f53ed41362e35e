#pragma once
#include <string>

struct GLFWwindow;
class Engine;

// The game's window: portrait, resizable, high-DPI aware, with an OpenGL ES 3.0 context made
// through EGL. It feeds the engine's input (the mouse is the pointer, in framebuffer pixels from
// the bottom left; keys by KeyCode) and the app's lifecycle: losing focus sends focus(false),
// minimising pause(true), and closing ends the run.
class GlfwWindow {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    GlfwWindow(Engine& engine, const char* title);
    // Empty when the window system answers; else why not ("no window system: X11: ..."). Asked
    // before the data folder is taken, so a run that cannot open its window touches no save.
    static std::string WindowSystemProblem();
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // False when there was no window or context to be had; error() says why.
    bool open() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    bool closeRequested() const;

    void PollEvents();
    void Present();
    int framebufferWidth() const { return framebufferWidth_; }
    int framebufferHeight() const { return framebufferHeight_; }
    // True once after the framebuffer changed size.
    bool TakeResize();

private:
    static GlfwWindow* Of(GLFWwindow* window);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    void ReadSize();
    void MovePointerTo(double x, double y);

    Engine& engine_;
    GLFWwindow* window_ = nullptr;
    std::string error_;
    int framebufferWidth_ = kWidth, framebufferHeight_ = kHeight;
    bool resized_ = false;
    bool focused_ = true;  // the engine sends the first focus(true) itself
    bool iconified_ = false;
};
