#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/Json.hpp"

class Engine;
class GameObject;

// Plays a script of steps against the running engine, one step per line ('#' starts a comment),
// and writes one JSON line per step to `out`, with the log lines of the run in between
// ({"log": ...}, {"error": ...}) in the order they happen. The verbs are listed in README.md.
// A bad step or a failed expectation is reported on `out` and `err` and ends the script.
class AutomationDriver {
public:
    AutomationDriver(Engine& engine, std::ostream& out);
    AutomationDriver(Engine& engine, std::ostream& out, std::ostream& err);
    ~AutomationDriver();  // gives the log back to whoever had it
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // 0 when every step ran (or a stop ended it), 1 at the first bad step or failed expectation,
    // kScriptUnreadable when the text cannot be a script (a line or the whole past its limit, a
    // read error).
    int RunScript(std::istream& script);
    static constexpr int kScriptUnreadable = 2;
    // False when the step was bad or its expectation failed (the reason is on both streams).
    bool RunStep(const std::string& line, int lineNumber);

    bool quitSent() const { return quitSent_; }
    const std::string& lastError() const { return lastError_; }
    int stepsRun() const { return stepsRun_; }

    // The window host takes pictures; without it a screenshot step reports that and goes on.
    std::function<bool(const std::string& path, std::string* error)> screenshot;
    // Asked before every frame the script runs; true ends the script at once (the host was told
    // to stop), with the step that was running written as "stopped".
    std::function<bool()> stopRequested;
    // Whether the script ended because stopRequested said so.
    bool stopped() const { return stopped_; }

    // The most frames one step may run: an int's worth, 414 days of game time at 60 a second.
    static constexpr long long kMaxStepFrames = 2'147'483'647;

private:
    struct StepContext;
    bool Fail(StepContext& step, const std::string& why);
    void Write(const Json& line);
    bool RunVerb(StepContext& step);
    std::optional<Vector2> ScreenPointOf(GameObject& object, std::string* error) const;
    // Runs frame by frame and asks stopRequested before each; false when it stopped early.
    bool RunFrames(long long count);
    bool Tap(Vector2 at);
    bool Drag(Vector2 from, Vector2 to, long long frames);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    Debug::Sink previousSink_;
    bool quitSent_ = false;
    bool stopped_ = false;
    long long stepFramesRun_ = 0;  // frames the running step has run so far
    int stepsRun_ = 0;
    std::string lastError_;
};
