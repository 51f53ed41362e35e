/*
 * Keeps a clock for the current state and, during a cross-fade, a second one for the state being
 * left. Play and the cross-fades choose states and set the clocks, Advance moves them on, and the
 * getters turn them into normalised times and a blend weight. An empty current_ means nothing
 * plays, and an empty previous_ means no fade is running.
 */
#include "platform/anim/Animator.hpp"

#include <cmath>

#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/services/Debug.hpp"

void Animator::AddState(const std::string& name, float length, bool loop) {
    // Written as a negation so NaN is caught too. normalizedTime divides by the length, so it must
    // be above zero.
    if (!(length > 0)) {
        Debug::LogError("Animator state \"" + name + "\" needs a positive length; it gets 1 second");
        length = 1;
    }
    states_[name] = State{length, loop};
    if (defaultState_.empty()) defaultState_ = name;
    if (current_.empty()) current_ = name;
    // currentState_ is a copy, so redefining the playing state has to refresh it.
    if (current_ == name) currentState_ = State{length, loop};
}

// An unknown name yields a default State rather than an error.
Animator::State Animator::StateOf(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? State{} : it->second;
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    current_ = state;
    currentState_ = StateOf(state);
    // The clock is in seconds: 0.5 of a 2 s state starts at 1 s, and a negative start becomes 0.
    time_ = Mathf::Max(0.0f, normalizedTime) * currentState_.length;
    previous_.clear();
    transitionElapsed_ = transitionDuration_ = 0;
}

void Animator::CrossFadeInFixedTime(const std::string& state, float transitionSeconds, int layer,
                                    float normalizedTimeOffset) {
    if (current_.empty() || !(transitionSeconds > 0)) {
        Play(state, layer, normalizedTimeOffset);
        return;
    }
    // Saved before current_ is overwritten. A fade begun during another one drops the older
    // outgoing state and restarts the weight at 0.
    previous_ = current_;
    previousTime_ = time_;
    current_ = state;
    currentState_ = StateOf(state);
    time_ = Mathf::Max(0.0f, normalizedTimeOffset) * currentState_.length;
    transitionDuration_ = transitionSeconds;
    transitionElapsed_ = 0;
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    // The duration is a fraction of the state being left: 0.25 of a 2 s state fades for 0.5 s.
    // With nothing playing, the new state's length serves.
    const float basis = StateOf(current_.empty() ? state : current_).length;
    CrossFadeInFixedTime(state, normalizedTransitionDuration * basis, layer, normalizedTimeOffset);
}

float Animator::currentLength() const { return currentState_.length; }
bool Animator::isLooping() const { return currentState_.loop; }

// Loops keep counting passes, so 3 s into a 2 s loop gives 1.5; a one-shot stops at 1.
float Animator::normalizedTime() const {
    if (current_.empty()) return 0;
    const State s = currentState_;
    const float t = time_ / s.length;
    return s.loop ? t : Mathf::Min(t, 1.0f);
}

float Animator::phase() const {
    const float t = normalizedTime();
    // Keeps only the position within the pass, 1.5 becoming 0.5, while a finished one-shot stays
    // at 1 instead of wrapping to 0.
    return isLooping() ? t - std::floor(t) : t;
}

float Animator::transitionWeight() const {
    if (previous_.empty() || transitionDuration_ <= 0) return 1;
    return Mathf::Clamp01(transitionElapsed_ / transitionDuration_);
}

float Animator::previousNormalizedTime() const {
    if (previous_.empty()) return 0;
    const State s = StateOf(previous_);
    const float t = previousTime_ / s.length;
    return s.loop ? t : Mathf::Min(t, 1.0f);
}

// The parameter getters use find, so reading an unset name gives false or 0 without adding an
// entry.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Advance(float deltaTime) {
    if (current_.empty()) return;
    const float step = deltaTime * speed;
    const State s = currentState_;
    // A finished one-shot state rests on its last frame instead of counting on.
    time_ = Mathf::Max(0.0f, time_ + step);
    if (!s.loop) time_ = Mathf::Min(time_, s.length);
    if (!previous_.empty()) {
        previousTime_ = Mathf::Max(0.0f, previousTime_ + step);
        // The absolute step lets a fade finish even when a negative speed runs the clocks
        // backwards.
        transitionElapsed_ += Mathf::Abs(step);
        if (transitionElapsed_ >= transitionDuration_) previous_.clear();
    }
}

void Animator::OnEnable() {
    // Coming back into the scene starts over from the entry state, as a fresh object would.
    if (!defaultState_.empty()) Play(defaultState_);
}

void Animator::Inspect(Inspector& in) {
    in.Field("currentState", current_);
    in.Field("normalizedTime", normalizedTime());
    in.Field("speed", speed);
}
