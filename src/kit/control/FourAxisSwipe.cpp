/*
 * Stores where the pointer goes down and, on release, sorts the direction between the two points
 * into one of four angles for the listeners.
 */
#include "kit/control/FourAxisSwipe.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"

void FourAxisSwipe::Update() { Swipe(); }

void FourAxisSwipe::Swipe() {
    if (Input::GetMouseButtonDown(0)) firstPressPos = Vector2(Input::mousePosition());
    if (!Input::GetMouseButtonUp(0)) return;
    secondPressPos = Vector2(Input::mousePosition());
    currentSwipe = (secondPressPos - firstPressPos).normalized();
    const float x = currentSwipe.x;
    const float y = currentSwipe.y;
    bool recognised = false;
    const auto set = [&](float angle) {
        swipeAngle = angle;
        recognised = true;
    };
    // Only the direction counts, not the length: (0.3, 0.95) is up, while (0.6, 0.8) matches no
    // case and keeps the previous angle.
    if (y > 0 && x > -0.5f && x < 0.5f) set(0);
    if (y < 0 && x > -0.5f && x < 0.5f) set(180);
    if (y > -0.5f && y < 0.5f && x < 0) set(270);
    if (y > -0.5f && y < 0.5f && x > 0) set(90);
    if (recognised) onSwipe.Invoke(swipeAngle);
}

void FourAxisSwipe::Inspect(Inspector& in) {
    in.Field("swipeAngle", swipeAngle);
    in.Field("onSwipe", onSwipe.GetListenerCount());
}
