#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/time/Routine.hpp"

class MonoBehaviour;
class Time;

struct RoutineRecord {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Ref<MonoBehaviour> owner;
    WaitKind wait = WaitKind::None;
    double until = 0;
    long long frameMark = 0;      // frame in which it suspended
    std::uint64_t phaseMark = 0;  // routine phase counter when it suspended
    std::uint64_t fixedMark = 0;  // physics steps done when it suspended
    std::function<bool()> predicate;
    std::uint64_t awaited = 0;   // routine it waits for
    std::uint64_t nestedIn = 0;  // the routine that awaits it as its own body part
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Owns every running timed routine and due call; resumed at fixed points of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // `nestedIn`: the routine that runs this one as part of its body; stopping it stops this.
    Coroutine Start(MonoBehaviour* owner, Routine routine, std::uint64_t nestedIn = 0);
    void Stop(std::uint64_t id);
    void StopAll(const MonoBehaviour* owner);
    bool IsRunning(std::uint64_t id) const;

    // The waits a routine suspends on.
    void Suspend(RoutineRecord* record, WaitKind kind, double seconds, std::function<bool()> predicate);
    // Returns true when the awaiting routine must suspend (the awaited one still runs).
    bool SuspendOnRoutine(RoutineRecord* record, std::uint64_t awaited);
    RoutineRecord* Current() const { return current_; }

    enum class Phase { FixedStep, Frame, EndOfFrame };
    void Resume(Phase phase);
    void NoteFixedStep() { ++fixedSteps_; }

    // Invoke.
    void Invoke(MonoBehaviour* owner, std::string name, std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke(const MonoBehaviour* owner, const std::string* name);
    bool IsInvoking(const MonoBehaviour* owner, const std::string* name) const;
    void RunDueInvokes();

    std::size_t RunningCount() const;

private:
    void Step(RoutineRecord& record);
    // `stopped`: ended by a stop rather than by running to its end.
    void Finish(RoutineRecord& record, bool stopped);
    void StopRecord(RoutineRecord& record);
    bool IsDue(const RoutineRecord& record, Phase phase) const;
    void Compact();

    struct InvokeRecord {
        Ref<MonoBehaviour> owner;
        std::string name;
        std::function<void()> fn;
        double due = 0;
        float repeatRate = 0;
        bool cancelled = false;
    };

    const Time& time_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::unordered_map<std::uint64_t, RoutineRecord*> byId_;
    std::vector<InvokeRecord> invokes_;
    std::uint64_t nextId_ = 1;
    std::uint64_t phaseCounter_ = 0;
    std::uint64_t fixedSteps_ = 0;
    RoutineRecord* current_ = nullptr;
};
