#pragma once
#include <string>

#include "interface/SharedAsset.hpp"

// The moment a level was entered: the board, the money and the zones as the circuit save held
// them when the scene came in from a start or from the level before. A restart brings this back
// instead of the latest save, so neither a restart nor a pause or focus-loss save before it can
// carry a try's earnings (a tower's pay, the lamps' income) into the next try.
class LevelEntry : public SharedAsset {
public:
    int scene = -1;               // the build index the moment belongs to; -1 before any level
    std::string saveText;         // the circuit save's text for that moment
    bool restartPending = false;  // set by a restart, taken by the reloaded scene's restore

    // The run's one entry record.
    static LevelEntry& Current() { return *SharedAssets::Get<LevelEntry>("LevelEntry"); }

    // A restart of `index` is under way: the scene's restore takes the entry moment when it is
    // that scene's. Clears the request either way, so a later load restores as usual.
    bool TakeRestart(int index) {
        const bool mine = restartPending && scene == index;
        restartPending = false;
        return mine;
    }
};
