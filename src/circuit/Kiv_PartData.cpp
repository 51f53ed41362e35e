/*
 * Writes one part record as JSON, starting from an empty object so that nothing the target held
 * before ends up in the save.
 */
#include "circuit/Kiv_PartData.hpp"

#include "platform/math/MathJson.hpp"

void to_json(Json& j, const Kiv_PartData& data) {
    j = Json::object();
    j["position"] = data.position;
    j["rotation"] = data.rotation;
    j["scale"] = data.scale;
    j["parent"] = JsonInstanceRef(data.parent);
    j["partComponent"] = JsonInstanceRef(data.partComponent);
    j["partLevel"] = data.partLevel;
    j["partTypeIndex"] = data.partTypeIndex;
    j["slotted"] = data.slotted;
    j["slotIndex"] = data.slotIndex;
}
