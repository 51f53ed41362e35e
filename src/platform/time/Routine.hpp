#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/CoroutineSupport.hpp"

struct RoutineRecord;

// A timed routine: a C++20 coroutine that the engine resumes at its waits.
//     Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
// Started with MonoBehaviour::StartCoroutine, which runs it up to its first wait at once.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        Routine get_return_object() { return Routine(vlco::coroutine_handle<promise_type>::from_promise(*this)); }
        vlco::suspend_always initial_suspend() noexcept { return {}; }
        vlco::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = vlco::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine directly runs it as a nested routine of the same owner and waits for
    // it to finish.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// The handle StartCoroutine returns; StopCoroutine takes it, and awaiting it waits for the
// routine to finish.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until, Routine };

// Awaitables. Every one resumes inside the engine's routine phases, never from a callback.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

inline RoutineWait WaitForNextFrame() { return {WaitKind::NextFrame}; }
inline RoutineWait WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
inline RoutineWait WaitForSecondsRealtime(float seconds) { return {WaitKind::SecondsRealtime, seconds}; }
inline RoutineWait WaitForEndOfFrame() { return {WaitKind::EndOfFrame}; }
inline RoutineWait WaitForFixedUpdate() { return {WaitKind::FixedStep}; }
inline RoutineWait WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
inline RoutineWait WaitWhile(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}
