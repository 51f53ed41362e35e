/*
 * Drives the engine without a window, by a script or up to a frame limit, then prints what was
 * asked for and turns the outcome into an exit code. Both ways share runUpTo, which checks before
 * each frame whether a signal or the game's own end of run has come. The closing order is scene
 * dump, quit, statistics, then the signal's exit code.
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
// Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on them.
void WriteLine(const Json& line) {
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}

// With both --levels and --frames, the end line says which of the two ended the run.
std::string EndOfDemonstration(const HostOptions& options) {
    // Empty unless a demonstration and --frames were both in play, and also after a signal, when
    // neither limit ended the run.
    if (!RunEnd::Expected() || !options.frames || SignalQuit::Raised()) return {};
    const int levels = options.levels.value_or(kDefaultAutoplayLevels);
    const std::string levelsText = std::to_string(levels) + (levels == 1 ? " level" : " levels");
    const std::string frames = std::to_string(*options.frames);
    return RunEnd::Requested()
               ? ": the auto-player finished its " + levelsText + " before --frames " + frames
               : ": --frames " + frames + " ended the run before the auto-player finished its " + levelsText;
}
}  // namespace

int HeadlessHost::Run(Engine& engine, const HostOptions& options) {
    SignalQuit signals;
    // Headless frames run back to back, so the frame loop's own beat marks every frame's end.
    auto frameStats = std::make_shared<FrameStats>();
    // The service holds its own share of the statistics, so they stay alive even if the engine
    // calls it after Run has returned.
    engine.AddFrameService([frameStats] { frameStats->FrameEnded(); });
    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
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
        // Frames the script ran count too: with --frames 300 and a script that used 100, 200 more
        // run; after 300 or more, none.
        if (result == kExitDone && !quitSent && options.frames) runUpTo(*options.frames);
    } else {
        const long long unlimited = std::numeric_limits<long long>::max();
        runUpTo(options.frames ? *options.frames : (RunEnd::Expected() ? unlimited : kDefaultFrames));
        std::fprintf(stderr, "voltlane: ran %lld frames headless (scene \"%s\")%s\n", framesRun(),
                     engine.activeScene().name().c_str(), EndOfDemonstration(options).c_str());
    }

    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    // A script may already have sent the quit, and it must not go out twice.
    if (!quitSent) engine.SendApplicationQuit();
    if (options.stats) WriteLine(Json{{"stats", frameStats->Report(engine, firstFrame)}});
    if (const int signal = SignalQuit::Which()) {
        std::fprintf(stderr, "voltlane: stopped by %s at frame %lld; the game saved\n", SignalQuit::Name(signal),
                     static_cast<long long>(engine.time().frame()));
        // A signal outranks the script's result: SIGINT, number 2, gives 130 even after a failed
        // step.
        return 128 + signal;
    }
    return result;
}
