/*
 * DoSlowMotion sets the scale and physics step together, and Update then raises both until the
 * scale is 1, unless activeSlowMo holds them down.
 */
#include "kit/lifetime/TimeManagerScript.hpp"

#include <algorithm>

#include "platform/core/Inspector.hpp"
#include "platform/time/Time.hpp"

void TimeManagerScript::Start() { Time::SetFixedDeltaTime(kNormalStep); }

void TimeManagerScript::DoSlowMotion() {
    Time::SetTimeScale(slowdownFactor);
    // With the default factor the step becomes 0.05 * 0.02 = 0.001 s.
    Time::SetFixedDeltaTime(Time::timeScale() * kNormalStep);
}

void TimeManagerScript::ActivateSlowMo() {
    DoSlowMotion();
    activeSlowMo = true;
}

// Lifts the hold without a jump; the next Update begins the climb.
void TimeManagerScript::DeactivateSlowMo() { activeSlowMo = false; }

void TimeManagerScript::Update() {
    // The exact comparison works because the clamp below ends the climb at exactly 1.
    if (activeSlowMo || Time::timeScale() == 1.0f) return;
    // Unscaled time keeps the slowdown from slowing its own recovery. A length of 2 adds 0.5 per
    // real second; a length of 0 or less returns to 1 at once.
    const float scale = slowdownLength > 0
                            ? std::clamp(Time::timeScale() + (1.0f / slowdownLength) * Time::unscaledDeltaTime(), 0.0f,
                                         1.0f)
                            : 1.0f;
    Time::SetTimeScale(scale);
    // A step left at its slowed length would run the physics many times over once back at speed.
    if (scale > 0) Time::SetFixedDeltaTime(scale * kNormalStep);
}

void TimeManagerScript::Inspect(Inspector& in) {
    in.Field("slowdownFactor", slowdownFactor);
    in.Field("slowdownLength", slowdownLength);
}
