#pragma once

// The progress controller loads the player's data twice in a scene: before the first frame
// tick and again when the publisher kit reports ready (during the first frame). Whatever sets
// the money for a scene must come after the second load, or the load undoes it. Tick it once
// per frame tick; it says when that moment has come.
class ProgressSettled {
public:
    static constexpr int kPatienceTicks = 60;  // a kit that never gets ready is not waited for

    bool Tick();

private:
    int ticks_ = 0;
};
