/*
 * Runs coroutines and delayed calls from the frame loop. An await lands in one of the
 * await_suspend bodies, which note in the routine's RoutineRecord what it waits for; Resume walks
 * the records in a phase, asks IsDue, and Step continues the due ones to their next wait or their
 * end. Finish destroys the coroutine, stops the routines nested in it and wakes those that waited
 * for it. Finished records stay in the list until Compact runs at the end of Resume, so references
 * to them hold while steps nest. Invokes are a separate list with the same mark-then-erase scheme.
 */
#include "platform/time/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/services/Assert.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"

namespace {
// Waits that land within this of their due time count as due, so that 30 steps of 1/60 s end
// a half-second wait on the 30th frame despite rounding.
constexpr double kTimeTolerance = 1e-6;

RoutineScheduler& Scheduler() { return Engine::Current().routines(); }
}  // namespace

// ---- awaitables --------------------------------------------------------------------------

void RoutineWait::await_suspend(Routine::Handle handle) {
    // The predicate moves into the record because the scheduler polls it there while the coroutine
    // is suspended.
    Scheduler().Suspend(handle.promise().record, kind, seconds, std::move(predicate));
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineRecord* outer = awaiting.promise().record;
    VL_ASSERT(outer, "a routine awaited outside a running routine");
    // Start runs the nested routine up to its first wait before returning. If it already ended, or
    // was empty (id 0), SuspendOnRoutine returns false and the outer routine carries on without
    // suspending.
    Coroutine nested = Scheduler().Start(outer->owner.get(), std::move(*this), outer->id);
    return Scheduler().SuspendOnRoutine(outer, nested.id);
}

bool Coroutine::await_ready() const noexcept { return id == 0 || !Scheduler().IsRunning(id); }

bool Coroutine::await_suspend(Routine::Handle awaiting) {
    return Scheduler().SuspendOnRoutine(awaiting.promise().record, id);
}

// ---- scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : records_)
        if (record->handle) record->handle.destroy();
}

Coroutine RoutineScheduler::Start(MonoBehaviour* owner, Routine routine, std::uint64_t nestedIn) {
    if (!routine) return {};
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->handle = routine.Release();
    // The coroutine starts suspended, so the promise gets its record before any of the body runs;
    // the awaits in the body find the scheduler's data through it.
    record->handle.promise().record = record.get();
    record->owner = owner;
    record->nestedIn = nestedIn;
    RoutineRecord* raw = record.get();
    records_.push_back(std::move(record));
    // Registered before the first step, so the body can already be found, stopped or awaited by id
    // while it runs.
    byId_[raw->id] = raw;
    Step(*raw);  // runs up to the first wait inside the start call
    return Coroutine{raw->id};
}

void RoutineScheduler::Step(RoutineRecord& record) {
    // Steps nest when a routine starts or wakes another, so the outer current routine is put back
    // afterwards.
    RoutineRecord* previous = current_;
    current_ = &record;
    record.running = true;
    record.wait = WaitKind::None;
    record.handle.resume();
    record.running = false;
    current_ = previous;
    // The stop is tested first: a routine that asked for its own stop and then ran to its end
    // still counts as stopped, so its waiters go on in a later Frame phase, not at once.
    if (record.stopRequested) Finish(record, true);
    else if (record.handle.done()) Finish(record, false);
}

void RoutineScheduler::StopRecord(RoutineRecord& record) {
    if (record.finished) return;
    // A coroutine can't be destroyed while it executes, so a stop from inside its own call chain
    // is only noted here and carried out by Step once control comes back.
    if (record.running) record.stopRequested = true;
    else Finish(record, true);
}

void RoutineScheduler::Finish(RoutineRecord& record, bool stopped) {
    if (record.finished) return;
    // Set before the destroy below, which runs destructors of the coroutine's locals; a stop they
    // issue for this same routine then returns early.
    record.finished = true;
    if (record.handle) {
        record.handle.destroy();
        record.handle = {};
    }
    byId_.erase(record.id);
    const std::uint64_t id = record.id;
    // Goes by index and rereads the size, since a woken routine may start others and grow the
    // list.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& other = *records_[i];
        if (other.finished) continue;
        if (stopped && other.nestedIn == id) {
            StopRecord(other);  // a nested routine is part of the stopped one's body
            continue;
        }
        // Whoever waited for a routine that ran to its end goes on at once, inside this routine
        // step. After a stop (which may come from any callback, even a destructor) the waiter
        // goes on in the next routine step instead, if it is still running then.
        if (!stopped && other.wait == WaitKind::Routine && other.awaited == id && !other.running) Step(other);
    }
}

void RoutineScheduler::Stop(std::uint64_t id) {
    auto found = byId_.find(id);
    if (found != byId_.end()) StopRecord(*found->second);
}

void RoutineScheduler::StopAll(const MonoBehaviour* owner) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& record = *records_[i];
        if (record.owner.get() == owner) StopRecord(record);
    }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const { return byId_.count(id) != 0; }

void RoutineScheduler::Suspend(RoutineRecord* record, WaitKind kind, double seconds, std::function<bool()> predicate) {
    VL_ASSERT(record, "a wait awaited outside a running routine");
    record->wait = kind;
    // These marks keep a wait from being met in the pass that made it; IsDue compares them with
    // the current counters.
    record->frameMark = time_.frame();
    record->phaseMark = phaseCounter_;
    record->fixedMark = fixedSteps_;
    record->predicate = std::move(predicate);
    if (kind == WaitKind::Seconds) record->until = time_.timeExact() + std::max(0.0, seconds);
    if (kind == WaitKind::SecondsRealtime) record->until = time_.unscaledTimeExact() + std::max(0.0, seconds);
}

bool RoutineScheduler::SuspendOnRoutine(RoutineRecord* record, std::uint64_t awaited) {
    if (!IsRunning(awaited)) return false;
    Suspend(record, WaitKind::Routine, 0, nullptr);
    record->awaited = awaited;
    return true;
}

bool RoutineScheduler::IsDue(const RoutineRecord& r, Phase phase) const {
    switch (r.wait) {
        case WaitKind::NextFrame: return phase == Phase::Frame && time_.frame() > r.frameMark;
        // The frame test makes even a zero wait last one frame: WaitForSeconds(0) in frame 10 is
        // due in frame 11 at the earliest.
        case WaitKind::Seconds:
            return phase == Phase::Frame && time_.frame() > r.frameMark &&
                   time_.timeExact() + kTimeTolerance >= r.until;
        case WaitKind::SecondsRealtime:
            return phase == Phase::Frame && time_.frame() > r.frameMark &&
                   time_.unscaledTimeExact() + kTimeTolerance >= r.until;
        case WaitKind::Until:
            return phase == Phase::Frame && time_.frame() > r.frameMark && (!r.predicate || r.predicate());
        // A wait made in the Frame phase with the counter at 7 is due when the end-of-frame pass
        // raises it to 8; one made during that pass has mark 8 and must wait for a later one.
        case WaitKind::EndOfFrame:
            // Suspended before this end-of-frame phase began (this frame or an earlier one).
            return phase == Phase::EndOfFrame && (time_.frame() > r.frameMark || phaseCounter_ > r.phaseMark);
        // Needs NoteFixedStep to have been called since the wait began, before the FixedStep phase
        // is resumed.
        case WaitKind::FixedStep: return phase == Phase::FixedStep && fixedSteps_ > r.fixedMark;
        case WaitKind::Routine:  // the awaited routine was stopped
            return phase == Phase::Frame && !IsRunning(r.awaited);
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Resume(Phase phase) {
    ++phaseCounter_;
    // Routines started while this pass runs wait at least until the next pass.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *records_[i];
        if (record.finished || record.running) continue;
        if (!record.owner) {  // its component is gone
            Finish(record, true);
            continue;
        }
        if (IsDue(record, phase)) Step(record);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<RoutineRecord>& r) { return r->finished; }),
                   records_.end());
}

// Counts the id map, as the record list may still hold finished routines.
std::size_t RoutineScheduler::RunningCount() const { return byId_.size(); }

void RoutineScheduler::Invoke(MonoBehaviour* owner, std::string name, std::function<void()> fn, float delay,
                              float repeatRate) {
    InvokeRecord record;
    record.owner = owner;
    record.name = std::move(name);
    record.fn = std::move(fn);
    record.due = time_.timeExact() + std::max(0.0f, delay);
    record.repeatRate = repeatRate;
    invokes_.push_back(std::move(record));
}

void RoutineScheduler::CancelInvoke(const MonoBehaviour* owner, const std::string* name) {
    // Only marks the entries, because a call run by RunDueInvokes may cancel while that loop is
    // indexing the list. A null name matches all of the owner's invokes.
    for (InvokeRecord& record : invokes_)
        if (record.owner.get() == owner && (!name || record.name == *name)) record.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const MonoBehaviour* owner, const std::string* name) const {
    for (const InvokeRecord& record : invokes_)
        if (!record.cancelled && record.owner.get() == owner && (!name || record.name == *name)) return true;
    return false;
}

void RoutineScheduler::RunDueInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.timeExact() + kTimeTolerance < invokes_[i].due) continue;
        std::function<void()> fn = invokes_[i].fn;  // the call may add invokes and move the list
        // Rearmed or cancelled before the call, so a CancelInvoke inside it sticks. The next time
        // counts from the due time, not from now: due 1.0, run at 1.01, rate 0.25 gives 1.25, so
        // lateness doesn't add up. An invoke several periods late still runs once per pass.
        if (invokes_[i].repeatRate > 0) invokes_[i].due += invokes_[i].repeatRate;
        else invokes_[i].cancelled = true;
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeRecord& r) { return r.cancelled; }),
                   invokes_.end());
}
