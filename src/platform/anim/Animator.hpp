#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/core/Component.hpp"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Named animation states with a length and a loop flag, and a clock through the current one.
// There are no clips: the drawing code reads state and time and moves things procedurally.
// The first state declared is the entry state: it plays from creation and again whenever the
// animator is enabled anew. Playing an undeclared state is no mistake in the content: it becomes
// current with length 1, not looping.
class Animator : public Component {
public:
    struct State {
        float length = 1;  // seconds at speed 1
        bool loop = false;
    };

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void AddState(const std::string& name, float length, bool loop);
    bool HasState(const std::string& name) const { return states_.count(name) != 0; }
    const std::map<std::string, State>& states() const { return states_; }

    // Jumps to `state` at `normalizedTime` (0 = its start), ending any cross-fade. A layer of −1
    // means the only layer there is.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    // Switches to `state` at `normalizedTimeOffset`, blending out of the previous state over
    // `normalizedTransitionDuration` × the previous state's length (the new one's when none).
    void CrossFade(const std::string& state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(const std::string& state, float transitionSeconds, int layer = -1,
                              float normalizedTimeOffset = 0);

    // The state played or faded to last; empty before any.
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // Elapsed time over length: its whole part counts completed loops; a non-looping state
    // stops at 1.
    float normalizedTime() const;
    // Where in one cycle the state is, in [0, 1].
    float phase() const;
    float stateTime() const { return time_; }
    float currentLength() const;
    bool isLooping() const;

    bool isInTransition() const { return !previous_.empty(); }
    const std::string& previousState() const { return previous_; }
    // The weight of the current state during a cross-fade, 0 → 1; 1 when none runs.
    float transitionWeight() const;
    float previousNormalizedTime() const;

    // Parameters are kept for whatever reads them; there is no state machine consuming them.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;

    // Moves the clock on by `deltaTime` × speed; the animation system calls it each frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void Inspect(Inspector& in) override;

private:
    State StateOf(const std::string& name) const;

    std::map<std::string, State> states_;
    std::string defaultState_;
    std::string current_;
    State currentState_;  // what states_ holds for current_, kept with it: read every frame
    float time_ = 0;
    std::string previous_;
    float previousTime_ = 0;
    float transitionDuration_ = 0;
    float transitionElapsed_ = 0;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
};
