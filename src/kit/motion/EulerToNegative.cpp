/*
 * A stateless conversion in which one comparison decides whether a single turn comes off, so 800
 * gives 440.
 */
#include "kit/motion/EulerToNegative.hpp"

float EulerToNegative::Convert(float _angle) { return _angle > 180.0f ? _angle - 360.0f : _angle; }
