#pragma once
#include <optional>
#include <vector>

#include "circuit/Kiv_PartData.hpp"
#include "platform/storage/Json.hpp"
#include "progress/SavedProgress.hpp"

// The root record of the circuit save file: the board and socket contents, the money and the
// number of open zones, and the progress of the same moment with the save point's number.
struct Kiv_SceneData {
    std::vector<Kiv_PartData> partData;
    int income = 0;         // the money balance
    int unlockedZones = 1;  // the always-open first zone included
    // The save point's number; the store holds the number of the save point it last committed,
    // so a start can tell whether the two are of one moment. 0 in files from before it.
    int generation = 0;
    std::optional<SavedProgress> progress;  // none in files from before it
};

void to_json(Json& j, const Kiv_SceneData& data);
