#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Phones from 9:16 to 9:20 must all see the whole battle: on a screen narrower than 9:16 the
// main camera widens its vertical field of view so that its width in the world stays that of
// 9:16. The HUD and the shop keep to the screen's top and bottom, so the extra height only adds
// room between them and the fight.
class PortraitFit : public MonoBehaviour {
public:
    float referenceAspect = 9.0f / 16.0f;  // width over height at which fieldOfView is used as set
    float fieldOfView = 60;                // vertical, degrees, at the reference aspect and wider

    PortraitFit() = default;
    PortraitFit(const PortraitFit&) = default;

    void Awake() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    static float FieldOfViewFor(float fieldOfView, float referenceAspect, float aspect);

private:
    void Fit();
};
