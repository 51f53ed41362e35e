#include "platform/services/PublisherKit.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"

namespace {
struct KitState {
    bool initialized = false;
    bool ready = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> pending;
    std::vector<PublisherReport> reports;
};

KitState& State() {
    static KitState state;
    return state;
}

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void Append(const PublisherReport& report) {
    std::string path = DataFolder::Combine("analytics.jsonl");
    std::string line = "{\"time\": " + Json(report.time).dump() + ", \"event\": " + Json(report.event).dump() +
                       ", \"level\": " + std::to_string(report.level) + "}\n";
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        Debug::LogError("PublisherKit: could not open " + path + ": " + std::strerror(errno));
        return;
    }
    bool ok = std::fputs(line.c_str(), file) >= 0 && std::fflush(file) == 0;
    if (std::fclose(file) != 0) ok = false;
    if (!ok) Debug::LogError("PublisherKit: could not append to " + path);
}

void Report(const char* event, int level) {
    PublisherReport report{UtcNow(), event, level};
    State().reports.push_back(report);
    Append(report);
}
}  // namespace

void PublisherKit::Initialize() { State().initialized = true; }

bool PublisherKit::IsReady() { return State().ready; }

PublisherKit::ReadyId PublisherKit::AddOnReady(std::function<void()> callback) {
    int id = State().nextId++;
    if (callback) State().pending.emplace_back(id, std::move(callback));
    return id;
}

void PublisherKit::RemoveOnReady(ReadyId id) {
    auto& pending = State().pending;
    std::erase_if(pending, [id](const auto& entry) { return entry.first == id; });
}

void PublisherKit::DeliverPending() {
    KitState& state = State();
    if (!state.initialized) return;
    state.ready = true;
    // Taken out first: a callback that adds another (a scene loading the next one) waits a frame.
    auto due = std::move(state.pending);
    state.pending.clear();
    for (auto& entry : due) entry.second();
}

void PublisherKit::ReportLevelStarted(int level) { Report("level_started", level); }
void PublisherKit::ReportLevelCompleted(int level) { Report("level_completed", level); }
void PublisherKit::ReportLevelFailed(int level) { Report("level_failed", level); }

const std::vector<PublisherReport>& PublisherKit::Reports() { return State().reports; }

void PublisherKit::ResetForTesting() { State() = KitState{}; }
