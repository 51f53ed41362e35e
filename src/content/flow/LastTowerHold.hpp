#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class CircuitTour;

// The tutorial's level must not end under the circuit tour: a merged soldier brings its only
// tower down within seconds of the merge that starts the tour, and its last hints were never
// read. While the tour is up, the last tower standing holds at half its health; it sends no more
// enemies, and once the tour is over it falls to the player's soldiers.
class LastTowerHold : public MonoBehaviour {
public:
    Ref<CircuitTour> tour;

    // Before the physics step, where soldiers strike, and after the frame's ticks.
    void FixedUpdate() override { Hold(); }
    void LateUpdate() override { Hold(); }
    void Inspect(Inspector& in) override;

    bool holding() const { return holding_; }

private:
    void Hold();
    bool holding_ = false;
};
