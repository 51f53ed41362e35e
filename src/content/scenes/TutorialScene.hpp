#pragma once
#include "content/scenes/PlayableScene.hpp"

class Kiv_TutorialController;

// Scene 1: a small level with one weak tower where the hints teach, one at a time: buy a
// battery (block 0), dock it in a lane socket (1), watch the fight (2), buy another (3), merge
// it into the docked one (4), destroy the tower (5); after the merge a short tour of the circuit
// (its sockets, the battery that powers it, the lamps that earn) holds the last hint back.
// Finishing stores "TutorialDone", and the end panel's next-level button goes on to scene 2.
class TutorialScene {
public:
    static constexpr int kBlocks = 6;

    struct Result {
        PlayableScene::Result level;
        Kiv_TutorialController* tutorial = nullptr;
    };

    static Result Build();
};
