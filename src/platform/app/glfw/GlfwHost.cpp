#include "platform/app/glfw/GlfwHost.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HeadlessHost.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/SceneDump.hpp"
#include "platform/app/SignalQuit.hpp"
#include "platform/app/glfw/GlfwWindow.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/openal/OpenALAudioOutput.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gles3/GlesRenderBackend.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Clock = std::chrono::steady_clock;

void WriteLine(const Json& line) {
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}

Json FrameTimeStats(std::vector<double> ms, long long frames) {
    Json stats = Json::object();
    stats["frames"] = frames;
    if (ms.empty()) return stats;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const std::size_t p95 = std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.95));
    stats["msAverage"] = SceneDump::Tidy(Json(sum / static_cast<double>(ms.size())));
    stats["msP95"] = SceneDump::Tidy(Json(ms[p95]));
    stats["msMax"] = SceneDump::Tidy(Json(ms.back()));
    return stats;
}

// The backend's GL objects must go while the context still exists.
struct BackendScope {
    RenderSystem* render;
    ~BackendScope() {
        if (render) render->SetBackend(nullptr);
    }
};
}  // namespace

void GlfwHost::Install() { GameHooks::SetWindowHost(&GlfwHost::Run); }

int GlfwHost::Run(Engine& engine, const HostOptions& options) {
    GlfwWindow window(engine, "Voltlane");
    if (!window.open()) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "voltlane: %s; no picture can be taken\n", window.error().c_str());
            return 1;
        }
        std::fprintf(stderr, "voltlane: %s: running headless\n", window.error().c_str());
        return HeadlessHost::Run(engine, options);
    }
    SignalQuit signals;
    const auto quitAsked = [&] { return window.closeRequested() || SignalQuit::Raised(); };
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    auto owned = std::make_unique<GlesRenderBackend>(window.framebufferWidth(), window.framebufferHeight());
    GlesRenderBackend& gpu = *owned;
    BackendScope scope{render};
    if (render) render->SetBackend(std::move(owned));
    if (auto* audio = engine.GetSystem<AudioSystem>()) audio->SetOutput(OpenALAudioOutput::Open());

    std::vector<double> frameMs;
    auto frameBegin = Clock::now();
    gpu.finishEachFrame = options.stats;
    gpu.afterDraw = [&] {
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameBegin).count());
        window.Present();
        window.PollEvents();
        if (window.TakeResize()) gpu.SetSize(window.framebufferWidth(), window.framebufferHeight());
        frameBegin = Clock::now();
    };

    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
    auto runLive = [&](std::optional<long long> total) {
        auto last = Clock::now();
        bool first = true;
        while (!quitAsked() && (!total || framesRun() < *total)) {
            const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            const auto period = std::chrono::duration<double>(1.0 / rate);
            const auto start = Clock::now();
            const float dt = first ? static_cast<float>(period.count()) : std::chrono::duration<float>(start - last).count();
            first = false;
            last = start;
            frameBegin = start;
            engine.Frame(dt);
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period));
        }
    };

    int result = 0;
    bool quitSent = false;
    const std::optional<long long> frames =
        options.frames ? std::optional<long long>(*options.frames)
                       : (options.screenshot.empty() ? std::nullopt : std::optional<long long>(kScreenshotFrames));
    std::optional<AutomationDriver> driver;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "voltlane: cannot read the script \"%s\"\n", options.script.c_str());
            return 2;
        }
        driver.emplace(engine, std::cout);
        driver->screenshot = [&](const std::string& path, std::string* error) { return gpu.SaveScreenshot(path, error); };
        driver->stopRequested = quitAsked;
        result = driver->RunScript(script);
        quitSent = driver->quitSent();
        if (result == 0 && !quitSent && options.frames) runLive(*options.frames + framesRun());
    } else {
        runLive(frames);
    }

    if (!options.screenshot.empty()) {
        std::string error;
        if (!gpu.SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "voltlane: %s\n", error.c_str());
            result = result ? result : 1;
        }
    }
    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    if (!quitSent) engine.SendApplicationQuit();
    if (options.stats) WriteLine(Json{{"stats", FrameTimeStats(frameMs, framesRun())}});
    gpu.afterDraw = nullptr;
    return result;
}
