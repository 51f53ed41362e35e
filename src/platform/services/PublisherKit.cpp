#include "platform/services/PublisherKit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/SaveSwitch.hpp"

namespace {
PublisherKit* currentKit = nullptr;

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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Debug::LogError("PublisherKit: " + path + " is not a plain file; the report is not written");
        return;
    }
    // A last line cut short (a kill or a full disk mid-write) is ended first, so the new report
    // starts a line of its own instead of completing the torn one into garbage.
    if (info.st_size > 0) {
        if (const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); reader >= 0) {
            char last = '\n';
            if (::pread(reader, &last, 1, info.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
            ::close(reader);
        }
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) Debug::LogError("PublisherKit: could not append to " + path + ": " + std::strerror(errno));
}

}  // namespace

PublisherKit& PublisherKit::Current() {
    if (!currentKit) {
        // Readiness is delivered by an engine's frames; outside one nothing would ever deliver it.
        std::fprintf(stderr, "PublisherKit: no engine is running\n");
        std::abort();
    }
    return *currentKit;
}

void PublisherKit::SetCurrent(PublisherKit* kit) { currentKit = kit; }

void PublisherKit::Report(const char* event, int level) {
    PublisherReport report{UtcNow(), event, level};
    Current().reports_.push_back(report);
    Append(report);
}

void PublisherKit::Initialize() { Current().initialized_ = true; }

bool PublisherKit::IsReady() { return Current().ready_; }

PublisherKit::ReadyId PublisherKit::AddOnReady(std::function<void()> callback) {
    PublisherKit& kit = Current();
    int id = kit.nextId_++;
    if (callback) kit.pending_.emplace_back(id, std::move(callback));
    return id;
}

void PublisherKit::RemoveOnReady(ReadyId id) {
    std::erase_if(Current().pending_, [id](const auto& entry) { return entry.first == id; });
}

void PublisherKit::DeliverPending() {
    PublisherKit& kit = Current();
    if (!kit.initialized_) return;
    kit.ready_ = true;
    // Taken out first: a callback that adds another (a scene loading the next one) waits a frame.
    auto due = std::move(kit.pending_);
    kit.pending_.clear();
    for (auto& entry : due) entry.second();
}

void PublisherKit::ReportLevelStarted(int level) { Report("level_started", level); }
void PublisherKit::ReportLevelCompleted(int level) { Report("level_completed", level); }
void PublisherKit::ReportLevelFailed(int level) { Report("level_failed", level); }

const std::vector<PublisherReport>& PublisherKit::Reports() { return Current().reports_; }
