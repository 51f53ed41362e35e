#pragma once

// One step of the critically damped spring behind every smooth damp (float, angle, Vector2,
// Vector3). The forms differ only in how the change is capped and how overshoot is seen, so those
// two come in as `clampChange(change, maxChange)` and `overshot(current, target, out)`; the
// spring itself, and its order of float operations, stays in this one place. `velocity` carries
// the state between calls; a result that passes the target lands on it and stops.
template <class T, class ClampChange, class Overshot>
T SmoothDampStep(T current, T target, T& velocity, float smoothTime, float maxSpeed, float deltaTime,
                 ClampChange clampChange, Overshot overshot) {
    // Written as Mathf::Max writes it (that header includes this one): a NaN time stays NaN.
    const float st = 1e-4f > smoothTime ? 1e-4f : smoothTime;
    const float omega = 2.0f / st;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T originalTarget = target;
    const T change = clampChange(current - target, maxSpeed * st);
    target = current - change;
    const T tmp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * tmp) * e;
    T out = target + (change + tmp) * e;
    if (overshot(current, originalTarget, out)) {
        out = originalTarget;
        velocity = T{};
    }
    return out;
}
