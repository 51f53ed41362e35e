#pragma once
#include "platform/core/MonoBehaviour.hpp"

// The tutorial blocks the game's own actions do not end: "watch the fight" ends once the player
// has seen a few seconds of it (or two enemies fall), and when the tutorial level is won every
// block still open ends, so a finished tutorial is always recorded.
class TutorialWiring : public MonoBehaviour {
public:
    static constexpr int kWatchBlock = 2;
    float watchSeconds = 6;
    int watchKills = 2;
private:
    float watched = 0;
    int killsAtStart = -1;

public:
    TutorialWiring() = default;
    TutorialWiring(const TutorialWiring&) = default;

    void Update() override;
    void Inspect(Inspector& in) override;
};
