/*
 * Keeps the kit's state in one process-wide object: ready callbacks queued until the frame loop
 * delivers them, and level reports. Initialize only sets a flag; the next DeliverPending turns it
 * into readiness and runs the queue. Each report is stamped, kept in memory and then appended to
 * the log file, so a failed or switched-off write does not remove it from Reports().
 */
#include "platform/services/PublisherKit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/SaveSwitch.hpp"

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

// Opened without blocking and only as a plain file: a pipe or a device put in the log's place
// must not stall the game, and nothing but the log line is ever written there.
void Append(const PublisherReport& report) {
    // With saving switched off, neither the data folder nor the log file is touched.
    if (!SaveSwitch::On()) return;
    std::string path = DataFolder::Combine("analytics.jsonl");
    std::string line = "{\"time\": " + Json(report.time).dump() + ", \"event\": " + Json(report.event).dump() +
                       ", \"level\": " + std::to_string(report.level) + "}\n";
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("PublisherKit: could not open " + path + ": " + std::strerror(errno));
        return;
    }
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the very one
    // written to.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Debug::LogError("PublisherKit: " + path + " is not a plain file; the report is not written");
        return;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < line.size()) {
        // A write may take only part of the line, so done marks where the next one resumes; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // Some write errors surface only at close, so its result counts too.
    if (::close(fd) != 0) ok = false;
    if (!ok) Debug::LogError("PublisherKit: could not append to " + path + ": " + std::strerror(errno));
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
    // An empty callback still gets an id but is not queued, as calling it would throw; removing
    // that id does nothing.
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
    // Set before the callbacks run, so IsReady() is already true inside them.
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

// Drops callbacks and reports, clears both flags and restarts ids at 1, so ids from before a reset
// may be issued again.
void PublisherKit::ResetForTesting() { State() = KitState{}; }
