#pragma once
#include <vector>

#include "circuit/Kiv_PartData.hpp"
#include "platform/storage/Json.hpp"

// The root record of the circuit save file: the board and socket contents, the money and the
// number of open zones.
struct Kiv_SceneData {
    std::vector<Kiv_PartData> partData;
    int income = 0;         // the money balance
    int unlockedZones = 1;  // the always-open first zone included
};

void to_json(Json& j, const Kiv_SceneData& data);
