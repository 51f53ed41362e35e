#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// Keeps a look the same size on the screen as the camera rises for the circuit zones: the fight
// is watched from up to half as far again in the highest framing, and a soldier or a raider sized
// for the first framing is a speck there. Only the look's scale changes; the unit's box, reach and
// speed stay as they are.
class FramingScale : public MonoBehaviour {
public:
    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    // How much larger a look is drawn with the main camera at `cameraHeight`: 1 in the first
    // framing and lower, growing with the distance above it.
    static float FactorAt(float cameraHeight);

private:
    Vector3 base_{1, 1, 1};
    float applied_ = 0;  // the factor last set; 0 before the first
};
