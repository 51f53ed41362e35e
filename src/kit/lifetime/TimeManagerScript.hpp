#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Slow motion: drops the time scale to `slowdownFactor` and lets it climb back to normal over
// `slowdownLength` seconds of real time, unless held. The physics step follows the time scale,
// so the physics keeps its pace in real time and is back at 0.02 s at normal speed.
class TimeManagerScript : public MonoBehaviour {
public:
    TimeManagerScript() = default;
    TimeManagerScript(const TimeManagerScript&) = default;

    float slowdownFactor = 0.05f;
    float slowdownLength = 2;

    void DoSlowMotion();
    // Slow motion that stays until DeactivateSlowMo.
    void ActivateSlowMo();
    void DeactivateSlowMo();

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    static constexpr float kNormalStep = 0.02f;

private:
    bool activeSlowMo = false;
};
