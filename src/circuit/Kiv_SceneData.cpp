/*
 * Builds the save file's root object, leaving out `progress` when there is none, which
 * Kiv_SaveFile::Read accepts as an older file.
 */
#include "circuit/Kiv_SceneData.hpp"

void to_json(Json& j, const Kiv_SceneData& data) {
    j = Json::object();
    Json parts = Json::array();
    for (const Kiv_PartData& part : data.partData) parts.push_back(part);
    j["partData"] = std::move(parts);
    j["income"] = data.income;
    j["unlockedZones"] = data.unlockedZones;
    j["generation"] = data.generation;
    if (data.progress) j["progress"] = *data.progress;
}
