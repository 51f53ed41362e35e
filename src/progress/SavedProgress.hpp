#pragma once
#include "platform/storage/Json.hpp"

// The player's progress at one save point, carried in the circuit save file beside the board and
// the money, so that the file alone is a whole moment of the game: a store that is lost, damaged
// or left behind by a kill is put right from it instead of starting the tutorial over it.
struct SavedProgress {
    int currentLevel = 1;
    int progressedLevels = 1;
    int secondCurrency = 0;
    int highScore = 0;
    int lastScene = 1;  // the scene a start resumes in
    bool tutorialDone = false;
};

void to_json(Json& j, const SavedProgress& progress);
