/*
 * Gives static access to whichever clock is current, while the instance methods read one
 * particular clock. Static getters and setters go through Now(), so with no current clock they
 * read and change the shared fallback instead. Times are kept as doubles and narrowed to float
 * only on the way out.
 */
#pragma once

// The clock of the current engine: scaled and unscaled steps, the global time scale and the
// fixed step. Read through the static accessors; the engine owns the values.
class Time {
public:
    static float deltaTime() { return Now().deltaTime_; }
    static float unscaledDeltaTime() { return Now().unscaledDeltaTime_; }
    static float fixedDeltaTime() { return Now().fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { Now().fixedDeltaTime_ = step; }
    static float maximumDeltaTime() { return Now().maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float step) { Now().maximumDeltaTime_ = step; }
    static float timeScale() { return Now().timeScale_; }
    // Negative scales become 0, so scaled time can stop but not be set to run backwards.
    static void SetTimeScale(float scale) { Now().timeScale_ = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(Now().time_); }
    static float unscaledTime() { return static_cast<float>(Now().unscaledTime_); }
    static float fixedTime() { return static_cast<float>(Now().fixedTime_); }
    // Reads the same value as unscaledTime(), so it moves only when that clock is advanced.
    static float realtimeSinceStartup() { return static_cast<float>(Now().unscaledTime_); }
    static int frameCount() { return static_cast<int>(Now().frameCount_); }
    static int targetFrameRate() { return Now().targetFrameRate_; }
    static void SetTargetFrameRate(int rate) { Now().targetFrameRate_ = rate; }
    static bool inFixedTimeStep() { return Now().inFixedStep_; }

    // Double-precision views for the engine's own bookkeeping.
    double timeExact() const { return time_; }
    double unscaledTimeExact() const { return unscaledTime_; }
    long long frame() const { return frameCount_; }

    static Time& Now();
    static void SetCurrent(Time* time);

private:
    // The engine writes the clock's fields directly; there are no public setters for the times or
    // the frame count.
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    // 0.02 s makes 50 fixed steps per second.
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    long long frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};
