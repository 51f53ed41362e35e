/*
 * Turns the progress into a JSON object for the save file, dropping whatever `j` held before.
 */
#include "progress/SavedProgress.hpp"

void to_json(Json& j, const SavedProgress& progress) {
    j = Json::object();
    j["currentLevel"] = progress.currentLevel;
    j["progressedLevels"] = progress.progressedLevels;
    j["secondCurrency"] = progress.secondCurrency;
    j["highScore"] = progress.highScore;
    j["lastScene"] = progress.lastScene;
    j["tutorialDone"] = progress.tutorialDone;
}
