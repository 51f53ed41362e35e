/*
 * Steps the engine through a run and closes it in a fixed order: frames, scene dump, quit message,
 * statistics. The frames come from a script, from a frame count, or from both, with the count
 * topping up what the script used. A raised signal or a requested run end stops the frame loop
 * between two frames, and the closing steps still follow.
 */
#include "platform/app/HeadlessHost.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/FrameStats.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/RunEnd.hpp"
#include "platform/app/SceneDump.hpp"
#include "platform/app/SignalQuit.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
void WriteLine(const Json& line) {
    // Indent -1 keeps the JSON on one line, and the replace handler turns invalid UTF-8 into a
    // replacement character where dump would otherwise throw.
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}
}  // namespace

int HeadlessHost::Run(Engine& engine, const HostOptions& options) {
    SignalQuit signals;
    // Headless frames run back to back, so the frame loop's own beat marks every frame's end.
    auto frameStats = std::make_shared<FrameStats>();
    // The engine outlives this call, so the service shares ownership of the statistics; a
    // reference to a local would dangle.
    engine.AddFrameService([frameStats] { frameStats->FrameEnded(); });
    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
    // The total counts from firstFrame, not from this call: after a script that ran 100 frames,
    // runUpTo(250) adds 150, and runUpTo(80) adds none.
    auto runUpTo = [&](long long total) {
        while (framesRun() < total && !SignalQuit::Raised() && !RunEnd::Requested()) engine.Frame(1.0f / 60.0f);
    };

    int result = kExitDone;
    bool quitSent = false;
    std::optional<AutomationDriver> driver;  // keeps the log in JSON lines until the very end
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "voltlane: cannot read the script \"%s\"\n", options.script.c_str());
            return kExitBadCommandLine;
        }
        driver.emplace(engine, std::cout);
        driver->stopRequested = [] { return SignalQuit::Raised(); };
        result = driver->RunScript(script);
        quitSent = driver->quitSent();
        // A failed script, or one that has already sent the quit, gets no further frames.
        if (result == kExitDone && !quitSent && options.frames) runUpTo(*options.frames);
    } else {
        const long long unlimited = std::numeric_limits<long long>::max();
        // An explicit count wins even when a run end is expected; whichever comes first then stops
        // the run.
        runUpTo(options.frames ? *options.frames : (RunEnd::Expected() ? unlimited : kDefaultFrames));
        // Written to stderr to keep it out of the JSON lines on stdout.
        std::fprintf(stderr, "voltlane: ran %lld frames headless (scene \"%s\")\n", framesRun(),
                     engine.activeScene().name().c_str());
    }

    // Dumped before the quit message, so it shows the scene as the last frame left it and not what
    // the quit handlers make of it.
    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    // A script can send the quit itself, and the game must not get it twice.
    if (!quitSent) engine.SendApplicationQuit();
    if (options.stats) WriteLine(Json{{"stats", frameStats->Report(engine, firstFrame)}});
    return result;
}
