#pragma once
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/storage/Json.hpp"

// One part as the circuit save file holds it. The placement and the two references are written
// for whoever reads the file by eye; the restore uses only the level, the kind and the socket.
struct Kiv_PartData {
    Vector3 position;                              // world position
    Quaternion rotation = Quaternion::identity();  // world rotation
    Vector3 scale = Vector3::one();                // local scale
    int parent = 0;                                // instance id of the parent; 0 for none
    int partComponent = 0;                         // instance id of the Kiv_Part
    int partLevel = 1;
    int partTypeIndex = 0;  // Kiv_PartType as its number
    bool slotted = false;   // sat in a circuit socket
    int slotIndex = 0;      // that socket's place in the manager's `slots`; −1 if unlisted
};

// The references go out as {"instanceID": N}, the form the engine writes for scene objects.
void to_json(Json& j, const Kiv_PartData& data);
