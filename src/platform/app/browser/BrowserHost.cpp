#include "platform/app/browser/BrowserHost.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/ObjectSelector.hpp"
#include "platform/app/browser/BrowserDataFolder.hpp"
#include "platform/app/browser/BrowserPointer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/openal/OpenALAudioOutput.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameSkippingBackend.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gles3/GlesRenderBackend.hpp"
#include "platform/services/HapticsService.hpp"
#include "platform/services/browser/BrowserHapticsService.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/LiveFrameSteps.hpp"
#include "platform/ui/RectTransform.hpp"

// The JavaScript in EM_ASM blocks is not C++: clang-format would split its operators (=== into
// == =), so this file keeps the layout it is written in.
// clang-format off

namespace {
constexpr const char* kCanvas = "#canvas";
// A reload or a closed tab sends the game nothing it could still save in (the quit's save at
// pagehide cannot reach IndexedDB before the page goes), so the page takes the quit's save point
// during play instead, when its moment has changed, at most this often.
constexpr double kPlaySaveEvery = 2.0;

// The page has one game; the page's callbacks and exported functions reach it here.
struct Page {
    Engine* engine = nullptr;
    std::unique_ptr<GlesRenderBackend> gpu;
    FrameSkippingBackend* drawing = nullptr;  // owned by the render system
    std::unique_ptr<BrowserPointer> pointer;
    double lastFrameMs = 0;
    long long framesShown = 0;
    bool hidden = false;
    bool quitSent = false;
    bool audioOpen = false;
    std::string scriptOutput;
    const GameHooks* hooks = nullptr;
    double playSinceSave = 0;          // seconds of play shown since the last play save point
    const void* savedScene = nullptr;  // the scene they were played in
    long long playSaves = 0;
};
Page page;

// The canvas fills the page in CSS pixels; its drawing buffer has the device's pixels.
void FollowCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    Input& input = page.engine->input();
    if (width == input.screenWidth && height == input.screenHeight && width == page.gpu->width() &&
        height == page.gpu->height())
        return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    input.screenWidth = width;
    input.screenHeight = height;
    page.gpu->SetSize(width, height);
}

// Starting Web Audio costs a phone a tenth of a second, and the page may not sound before the
// player's first touch anyway: it starts in the frame after the first one is on the screen.
void OpenAudio() {
    page.audioOpen = true;
    if (auto* audio = page.engine->GetSystem<AudioSystem>()) audio->SetOutput(OpenALAudioOutput::Open());
}

// Between frames, when no finger is down (a part in the air is no moment to keep) and the
// scene has settled (a scene's first second sets its money more than once).
void TakePlaySavePoint(double seconds) {
    if (!page.hooks || !page.hooks->saveIfChanged || page.hidden || page.quitSent) return;
    const void* scene = &page.engine->activeScene();
    if (scene != page.savedScene) {
        page.savedScene = scene;
        page.playSinceSave = 0;
        return;
    }
    page.playSinceSave += seconds;
    if (page.playSinceSave < kPlaySaveEvery || page.engine->input().pointerHeld()) return;
    page.playSinceSave = 0;
    if (!page.hooks->saveIfChanged()) return;
    EM_ASM({ Module.voltlanePlaySaves = $0; }, static_cast<double>(++page.playSaves));
}

void AnimationFrame() {
    if (page.framesShown > 0 && !page.audioOpen) OpenAudio();
    const double now = emscripten_get_now();
    // A frame after a long stall (a hidden tab) counts as one normal frame, not a jump.
    double dt = page.lastFrameMs > 0 ? (now - page.lastFrameMs) / 1000.0 : 1.0 / 60.0;
    if (dt <= 0 || dt > 0.25) dt = 1.0 / 60.0;
    page.lastFrameMs = now;
    FollowCanvasSize();
    const LiveFrameSteps steps = LiveFrameSteps::For(static_cast<float>(dt));
    for (int i = 0; i < steps.count; ++i) {
        page.drawing->skipping = i + 1 < steps.count;
        page.engine->Frame(steps.seconds);
    }
    page.drawing->skipping = false;
    TakePlaySavePoint(dt);
    BrowserDataFolder::Flush();
    if (++page.framesShown == 1) EM_ASM({ if (Module.voltlaneFirstFrame) Module.voltlaneFirstFrame(); });
    EM_ASM({ Module.voltlaneFramesShown = $0; }, static_cast<double>(page.framesShown));
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == page.hidden || page.quitSent) return EM_FALSE;
    page.hidden = hidden;
    if (hidden) {
        page.engine->SendApplicationFocus(false);
        page.engine->SendApplicationPause(true);
    } else {
        page.engine->SendApplicationFocus(true);
        page.engine->SendApplicationPause(false);
        page.lastFrameMs = 0;
    }
    BrowserDataFolder::Flush();
    return EM_FALSE;
}

std::optional<KeyCode> KeyOf(const EmscriptenKeyboardEvent& event) {
    std::string key = event.key;
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    else if (key == " ") key = "Space";
    else if (key == "Enter") key = "Return";
    return KeyCodeFromName(key);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const auto code = KeyOf(*event);
    if (!code || event->repeat) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) page.engine->input().PressKey(*code);
    else page.engine->input().ReleaseKey(*code);
    return EM_TRUE;
}

int RunScript(std::istream& script) {
    std::ostringstream out;
    int result = 0;
    {
        AutomationDriver driver(*page.engine, out);
        page.drawing->skipping = true;
        result = driver.RunScript(script);
        page.drawing->skipping = false;
        page.quitSent = page.quitSent || driver.quitSent();
    }
    page.scriptOutput = out.str();
    BrowserDataFolder::Flush();
    return result;
}
}  // namespace

// The page's automation: the script's lines in, the driver's JSON lines out (index.html wraps
// these in voltlaneRunScript).
extern "C" EMSCRIPTEN_KEEPALIVE const char* vl_run_script(const char* text) {
    if (!page.engine) return "{\"error\": \"the game has not started\"}\n";
    std::istringstream script(text ? text : "");
    RunScript(script);
    return page.scriptOutput.c_str();
}

// Where an object of the scene is on the page, in CSS pixels from the top left, so the page's
// tests can touch it as a player would: a screen control's centre, else the object's place
// through the main camera. "null" when there is no such object or it is off the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vl_place_of(const char* selector) {
    static std::string reply;
    reply = "null";
    if (!page.engine || !selector) return reply.c_str();
    std::string error;
    auto found = ObjectSelector::Resolve(page.engine->activeScene(), selector, &error);
    if (!found || !found->object) return reply.c_str();
    std::optional<Vector2> pixel;
    if (RectTransform* rect = RectTransform::Of(found->object)) {
        pixel = rect->ScreenRect().center();
    } else if (Camera* camera = Camera::main()) {
        pixel = camera->WorldToScreenPixelInFront(found->object->transform()->position());
    }
    const Input& input = page.engine->input();
    if (!pixel || pixel->x < 0 || pixel->y < 0 || pixel->x > input.screenWidth || pixel->y > input.screenHeight)
        return reply.c_str();
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double x = pixel->x * cssWidth / input.screenWidth;
    const double y = (input.screenHeight - pixel->y) * cssHeight / input.screenHeight;
    reply = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
    return reply.c_str();
}

// Leaving the page: the quit message, and its save goes to IndexedDB at once.
extern "C" EMSCRIPTEN_KEEPALIVE void vl_page_hide() {
    if (!page.engine || page.quitSent) return;
    page.quitSent = true;
    page.engine->SendApplicationQuit();
    BrowserDataFolder::Flush();
}

void BrowserHost::Install(GameHooks& hooks) {
    hooks.windowHost = &BrowserHost::Run;
    page.hooks = &hooks;
}

int BrowserHost::Run(Engine& engine, const HostOptions& options) {
    // The start's milestones, for the browser benchmark: the first scene is built by now.
    EM_ASM({ performance.mark('voltlane:scene-built'); });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // so the page can take screenshots
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        EM_ASM({ if (Module.voltlaneNoWebGL) Module.voltlaneNoWebGL(); });
        return 1;
    }
    emscripten_webgl_make_context_current(context);

    page.engine = &engine;
    page.gpu = std::make_unique<GlesRenderBackend>(1, 1);
    FollowCanvasSize();
    auto drawing = std::make_unique<FrameSkippingBackend>(*page.gpu);
    page.drawing = drawing.get();
    if (auto* render = engine.GetSystem<RenderSystem>()) render->SetBackend(std::move(drawing));
    HapticsService::Use(std::make_unique<BrowserHapticsService>());
    BrowserDataFolder::Install();
    page.pointer = std::make_unique<BrowserPointer>(engine);

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    EM_ASM({
        window.addEventListener('pagehide', function() { Module._vl_page_hide(); });
    });

    EM_ASM({ performance.mark('voltlane:drawing-ready'); });

    if (!options.script.empty()) {
        // A script's sounds are part of its run.
        OpenAudio();
        std::ifstream script(options.script);
        const int result = RunScript(script);
        EM_ASM({ if (Module.voltlaneScriptDone) Module.voltlaneScriptDone($0, UTF8ToString($1)); }, result,
               page.scriptOutput.c_str());
    }
    // The game's frames from here on come from the page's animation frames; this call does not
    // return, and the engine and everything above stay alive with the page.
    emscripten_set_main_loop(AnimationFrame, 0, EM_TRUE);
    return 0;
}
// clang-format on
