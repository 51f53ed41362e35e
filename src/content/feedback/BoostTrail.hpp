#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Transform;

// A boost shows itself: a ring of sparks widens where the floor was tapped, and while the game
// runs fast, speed lines stream up both sides of the fight.
class BoostTrail : public MonoBehaviour {
public:
    Ref<Transform> effects;    // the overlay layer
    float lineEvery = 0.025f;  // seconds of real time between two speed lines
private:
    float sinceLine_ = 0;
    unsigned lineCount_ = 0;  // its own sequence: the game's random numbers stay the game's

public:
    BoostTrail() = default;
    BoostTrail(const BoostTrail&) = default;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    unsigned linesShown() const { return lineCount_; }

private:
    static bool FloorTapped();
    void StreamLine();
};
