#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Vector2.hpp"

// Reads a press-and-release of the pointer as a swipe up, right, down or left. A swipe within
// 30 degrees of an axis counts; a diagonal in between, or a tap, changes nothing.
class FourAxisSwipe : public MonoBehaviour {
public:
    // Heard with the angle each time a swipe is recognised, so a scene can bind what it drives.
    SceneEvent<float> onSwipe;

    void Update() override;
    void Inspect(Inspector& in) override;
    void Swipe();

    // Degrees: 0 up, 90 right, 180 down, 270 left.
    float GetSwipeAngle() const { return swipeAngle; }

private:
    Vector2 firstPressPos;  // screen pixels
    Vector2 secondPressPos;
    Vector2 currentSwipe;  // normalised
    float swipeAngle = 0;
};
