/*
 * Runs the game in a desktop window from opening to exit code. Run puts the GL backend behind a
 * frame-skipping one, gives both the render and the audio system their outputs, then lets a script
 * or the live loop drive the engine. Presenting and polling hang on the backend's afterDraw hook,
 * not on the loop. At the end come the picture, the scene dump, the quit message and the
 * statistics, in that order. The locals are declared so that their reverse destruction takes GL
 * objects down before the window.
 */
#include "platform/app/glfw/GlfwHost.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/FrameStats.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/SceneDump.hpp"
#include "platform/app/SignalQuit.hpp"
#include "platform/app/glfw/GlfwWindow.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/openal/OpenALAudioOutput.hpp"
#include "platform/render/FrameSkippingBackend.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gles3/GlesRenderBackend.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/LiveFrameSteps.hpp"

namespace {
using Clock = std::chrono::steady_clock;

void WriteLine(const Json& line) {
    // One compact JSON value per line. Invalid UTF-8 is replaced, since the default handler would
    // throw, and the flush lets a reader on a pipe see each line at once.
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}

// The backend's GL objects must go while the context still exists.
struct BackendScope {
    RenderSystem* render;
    ~BackendScope() {
        if (render) render->SetBackend(nullptr);
    }
};
}  // namespace

void GlfwHost::Install(GameHooks& hooks) {
    hooks.windowHost = &GlfwHost::Run;
    hooks.windowCheck = &GlfwWindow::WindowSystemProblem;
}

int GlfwHost::Run(Engine& engine, const HostOptions& options) {
    GlfwWindow window(engine, "Voltlane");
    if (!window.open()) {
        // A window was asked for (a display is set): playing on headless would run a short
        // demonstration on the player's own saves while they wait for a window.
        if (!options.screenshot.empty())
            std::fprintf(stderr, "voltlane: %s; no picture can be taken\n", window.error().c_str());
        else
            std::fprintf(stderr,
                         "voltlane: no window could open (%s); pass --headless to run without one, or unset "
                         "DISPLAY for ./play's headless demonstration\n",
                         window.error().c_str());
        return kExitCouldNotRun;
    }
    SignalQuit signals;
    const auto quitAsked = [&] { return window.closeRequested() || SignalQuit::Raised(); };
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    GlesRenderBackend gpu(window.framebufferWidth(), window.framebufferHeight());
    auto owned = std::make_unique<FrameSkippingBackend>(gpu);
    // Ownership moves to the render system below, so this reference is what the loop uses to
    // switch skipping.
    FrameSkippingBackend& drawing = *owned;
    // Declared after gpu and window, so it goes first: the render system drops the backend that
    // refers to gpu, then gpu goes, and the window with its context last. This holds on every
    // return below.
    BackendScope scope{render};
    if (render) render->SetBackend(std::move(owned));
    if (auto* audio = engine.GetSystem<AudioSystem>()) audio->SetOutput(OpenALAudioOutput::Open());

    FrameStats frameStats;
    gpu.finishEachFrame = options.stats;
    // Nothing else in this function presents or polls. A skipped step never reaches gpu, so each
    // pass has to draw its last step for the window to keep answering. The resize is taken after
    // polling and so applies to the next picture.
    gpu.afterDraw = [&] {
        window.Present();
        window.PollEvents();
        if (window.TakeResize()) gpu.SetSize(window.framebufferWidth(), window.framebufferHeight());
        frameStats.FrameEnded();
    };

    // Frames are counted from here, not from zero, as the engine may have run some before. A
    // script's frames count as well.
    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
    // Without a total the loop runs until the window is closed or a signal arrives.
    auto runLive = [&](std::optional<long long> total) {
        auto last = Clock::now();
        bool first = true;
        while (!quitAsked() && (!total || framesRun() < *total)) {
            const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            const auto period = std::chrono::duration<double>(1.0 / rate);
            const auto start = Clock::now();
            // The first pass has no earlier start to measure from, so it takes one nominal period,
            // 1/60 s at the default rate.
            const float dt = first ? static_cast<float>(period.count())
                                   : std::chrono::duration<float>(start - last).count();
            first = false;
            last = start;
            frameStats.Resume();  // the sleep before this frame belongs to no frame
            const LiveFrameSteps steps = LiveFrameSteps::For(dt);
            for (int i = 0; i < steps.count; ++i) {
                // Only the last step of a pass is drawn: with 3 steps, 0 and 1 are skipped and 2
                // is shown.
                drawing.skipping = i + 1 < steps.count;
                engine.Frame(steps.seconds);
            }
            drawing.skipping = false;
            // The wait is counted from the start of the pass, so work is part of the period: at 60
            // a pass that took 10 ms sleeps about 6.7 ms, and one longer than the period does not
            // sleep.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period));
        }
    };

    int result = kExitDone;
    bool quitSent = false;
    // An explicit --frames wins, then the screenshot's default count; with neither, the run has no
    // limit.
    const std::optional<long long> frames = options.frames ? std::optional<long long>(*options.frames)
                                                           : (options.screenshot.empty()
                                                                  ? std::nullopt
                                                                  : std::optional<long long>(kScreenshotFrames));
    std::optional<AutomationDriver> driver;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "voltlane: cannot read the script \"%s\"\n", options.script.c_str());
            return kExitBadCommandLine;
        }
        driver.emplace(engine, std::cout);
        driver->screenshot = [&](const std::string& path, std::string* error) {
            return gpu.SaveScreenshot(path, error);
        };
        // Lets a closed window or a signal end a script early, by the same test the live loop
        // uses.
        driver->stopRequested = quitAsked;
        result = driver->RunScript(script);
        quitSent = driver->quitSent();
        // Only the rest is run: after a script of 40 frames, --frames 100 adds 60, and a script
        // already past 100 adds none.
        if (result == kExitDone && !quitSent && options.frames) runLive(*options.frames);
    } else {
        runLive(frames);
    }

    if (!options.screenshot.empty()) {
        std::string error;
        if (!gpu.SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "voltlane: %s\n", error.c_str());
            // An earlier failure keeps its code; the missing picture sets one only when all went
            // well so far.
            result = result ? result : kExitCouldNotRun;
        }
    }
    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    // A script may have sent the quit already, and the game should get it once. It comes after the
    // picture and the dump, so both show the scene as play left it.
    if (!quitSent) engine.SendApplicationQuit();
    if (options.stats) WriteLine(Json{{"stats", frameStats.Report(engine, firstFrame)}});
    // The hook refers to frameStats, which is declared after gpu and so is destroyed before it.
    gpu.afterDraw = nullptr;
    // A closed window is the ordinary end; a signal exits as a stopped job does.
    if (const int signal = SignalQuit::Which()) {
        std::fprintf(stderr, "voltlane: stopped by %s at frame %lld; the game saved\n", SignalQuit::Name(signal),
                     static_cast<long long>(engine.time().frame()));
        // The shell's convention for a process ended by a signal: SIGINT (2) gives 130, SIGTERM
        // (15) gives 143.
        return 128 + signal;
    }
    return result;
}
