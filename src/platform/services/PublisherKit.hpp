#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct PublisherReport {
    std::string time;   // ISO-8601, UTC
    std::string event;  // "level_started", "level_completed" or "level_failed"
    int level = 0;
};

// The publisher services kit. Readiness is delivered on the frame loop, never inside Initialize:
// the engine calls DeliverPending once per frame, and callbacks touch scene objects and the store.
// Reports go to "analytics.jsonl" in the data folder, one JSON line each. Each engine owns its
// kit; the static calls reach the running engine's, which it installs with SetCurrent.
class PublisherKit {
public:
    using ReadyId = int;

    static void Initialize();  // a second call changes nothing
    static bool IsReady();     // true from the first delivery after Initialize
    // Runs once, at the first delivery after Initialize (or the next one, if already ready). A
    // callback that may outlive its owner should hold a Ref and test it, or be removed.
    static ReadyId AddOnReady(std::function<void()> callback);
    static void RemoveOnReady(ReadyId id);
    static void DeliverPending();

    static void ReportLevelStarted(int level);
    static void ReportLevelCompleted(int level);
    static void ReportLevelFailed(int level);
    static const std::vector<PublisherReport>& Reports();

    static void SetCurrent(PublisherKit* kit);

private:
    static PublisherKit& Current();
    static void Report(const char* event, int level);

    bool initialized_ = false;
    bool ready_ = false;
    int nextId_ = 1;
    std::vector<std::pair<ReadyId, std::function<void()>>> pending_;
    std::vector<PublisherReport> reports_;
};
