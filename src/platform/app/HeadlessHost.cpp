#include "platform/app/HeadlessHost.hpp"

#include <csignal>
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
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Ctrl+C or a polite kill ends the run the way closing the window does: with the quit message,
// so the game gets its chance to save.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        previousInt_ = std::signal(SIGINT, OnStopSignal);
        previousTerm_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static bool Raised() { return stopSignal != 0; }

private:
    void (*previousInt_)(int) = nullptr;
    void (*previousTerm_)(int) = nullptr;
};

void WriteLine(const Json& line) {
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    std::cout.flush();
}
}  // namespace

int HeadlessHost::Run(Engine& engine, const HostOptions& options) {
    StopSignals signals;
    // Headless frames run back to back, so the frame loop's own beat marks every frame's end.
    auto frameStats = std::make_shared<FrameStats>();
    engine.AddFrameService([frameStats] { frameStats->FrameEnded(); });
    const long long firstFrame = engine.time().frame();
    auto framesRun = [&] { return engine.time().frame() - firstFrame; };
    auto runUpTo = [&](long long total) {
        while (framesRun() < total && !StopSignals::Raised() && !RunEnd::Requested()) engine.Frame(1.0f / 60.0f);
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
        driver->stopRequested = [] { return StopSignals::Raised(); };
        result = driver->RunScript(script);
        quitSent = driver->quitSent();
        if (result == kExitDone && !quitSent && options.frames) runUpTo(*options.frames);
    } else {
        const long long unlimited = std::numeric_limits<long long>::max();
        runUpTo(options.frames ? *options.frames : (RunEnd::Expected() ? unlimited : kDefaultFrames));
        std::fprintf(stderr, "voltlane: ran %lld frames headless (scene \"%s\")\n", framesRun(),
                     engine.activeScene().name().c_str());
    }

    if (options.dump) WriteLine(SceneDump::Dump(engine.activeScene()));
    if (!quitSent) engine.SendApplicationQuit();
    if (options.stats) WriteLine(Json{{"stats", frameStats->Report(engine, firstFrame)}});
    return result;
}
