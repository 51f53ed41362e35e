#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Turns an Euler angle of 0..360 degrees into the signed form, −180..180.
class EulerToNegative : public MonoBehaviour {
public:
    EulerToNegative() = default;
    EulerToNegative(const EulerToNegative&) = default;

    // Above 180 one turn is taken off (once): 270 gives −90; 180 and below stay.
    static float Convert(float _angle);
};
