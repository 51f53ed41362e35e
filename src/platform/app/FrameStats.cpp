/*
 * Takes the wall-clock time between successive calls as one frame's time, then sorts a copy of
 * those times to report average, 95th percentile and maximum beside the engine's own frame count.
 */
#include "platform/app/FrameStats.hpp"

#include <algorithm>

#include "platform/app/SceneDump.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

// frameStart_ copies started_, so started_ must stay declared first in the class: members
// initialise in declaration order.
FrameStats::FrameStats() : started_(Clock::now()), frameStart_(started_) {}

void FrameStats::FrameEnded() {
    const auto now = Clock::now();
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - frameStart_).count());
    frameStart_ = now;
}

void FrameStats::Resume() { frameStart_ = Clock::now(); }

Json FrameStats::Report(Engine& engine, long long firstFrame) const {
    auto tidy = [](double value) { return SceneDump::Tidy(Json(value)); };
    std::vector<double> ms = frameMs_;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    // Index of the percentile in the sorted times: 10 frames give 9.5, cut to 9, the slowest one.
    // With no frames it is 0 and goes unread.
    const std::size_t p95 = ms.empty() ? 0
                                       : std::min(ms.size() - 1,
                                                  static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.95));
    int objects = 0;
    for (const auto& object : engine.activeScene().objects()) objects += object ? 1 : 0;

    Json stats = Json::object();
    stats["frames"] = engine.time().frame() - firstFrame;
    stats["gameSeconds"] = tidy(engine.time().timeExact());
    stats["wallSeconds"] = tidy(std::chrono::duration<double>(Clock::now() - started_).count());
    stats["msAverage"] = tidy(ms.empty() ? 0.0 : sum / static_cast<double>(ms.size()));
    stats["msP95"] = tidy(ms.empty() ? 0.0 : ms[p95]);
    stats["msMax"] = tidy(ms.empty() ? 0.0 : ms.back());
    stats["objects"] = objects;
    return stats;
}
