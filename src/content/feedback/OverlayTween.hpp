#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

// A short-lived spark of the screen overlay (a flash, a ring, a coin, a speed line, a notice):
// it travels, grows and fades on its own and then goes. Its clock is unscaled, so a boost does
// not make the feedback of the boost itself flicker past.
class Graphic;

class OverlayTween : public MonoBehaviour {
public:
    Vector3 from;  // screen pixels, origin at the bottom left
    Vector3 to;
    float arc = 0;          // pixels the path bows upwards at its middle
    float delay = 0;        // seconds hidden before it starts
    float duration = 0.4f;  // seconds from start to end
    float scaleFrom = 1;
    float scaleTo = 1;
    float alphaFrom = 1;
    float alphaTo = 0;
    bool easeOut = true;  // fast start, soft landing; otherwise a steady then quick end (coins)
private:
    float t_ = 0;
    std::vector<Ref<Graphic>> graphics_;  // looked up once: a swarm of coins is many tweens

public:
    OverlayTween() = default;
    OverlayTween(const OverlayTween&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    void Apply(float u);
};
