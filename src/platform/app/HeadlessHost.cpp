#include "platform/app/HeadlessHost.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/SceneDump.hpp"
#include "platform/app/SignalQuit.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
void WriteLine(const Json& line) {
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}
}  // namespace

int HeadlessHost::Run(Engine& engine, const HostOptions& options) {
    SignalQuit signals;
    const auto started = std::chrono::steady_clock::now();
    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
    auto runUpTo = [&](long long total) {
        while (framesRun() < total && !SignalQuit::Raised()) engine.Frame(1.0f / 60.0f);
    };

    int result = 0;
    bool quitSent = false;
    std::optional<AutomationDriver> driver;  // keeps the log in JSON lines until the very end
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "voltlane: cannot read the script \"%s\"\n", options.script.c_str());
            return 2;
        }
        driver.emplace(engine, std::cout);
        driver->stopRequested = [] { return SignalQuit::Raised(); };
        result = driver->RunScript(script);
        quitSent = driver->quitSent();
        if (result == 0 && !quitSent && options.frames) runUpTo(*options.frames);
    } else {
        runUpTo(options.frames.value_or(kDefaultFrames));
        std::fprintf(stderr, "voltlane: ran %lld frames headless (scene \"%s\")\n", framesRun(),
                     engine.activeScene().name().c_str());
    }

    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    if (!quitSent) engine.SendApplicationQuit();

    if (options.stats) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long long frames = framesRun();
        Json stats = Json::object();
        stats["frames"] = frames;
        stats["gameSeconds"] = SceneDump::Tidy(Json(engine.time().timeExact()));
        stats["wallSeconds"] = SceneDump::Tidy(Json(wall));
        stats["msPerFrame"] = SceneDump::Tidy(Json(frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0));
        int objects = 0;
        for (const auto& object : engine.activeScene().objects()) objects += object ? 1 : 0;
        stats["objects"] = objects;
        WriteLine(Json{{"stats", stats}});
    }
    return result;
}
