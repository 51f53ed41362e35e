#pragma once
#include <vector>

class GameObject;
class IncomeRateCalculator;
class Kiv_CircuitManager;
class Kiv_ElectricPath;
class Kiv_Slot;
class Kiv_Zone;
class ZoneOffer;

struct CircuitDesc {
    int zonesForSale = 2;  // beside the always-open first zone
    int firstZoneCost = 2500;
    int secondZoneCost = 12000;
};

// The electric circuit beside the board:
//   Circuit/Socket_0      battery socket with its emitter path "Path" below it
//   Circuit/Lamp_0, Lamp_1  lamp sockets on that path's track
//   Circuit/Junction      a side loop where the first track turns
//   Circuit/Zone_1, Zone_2  zones for sale: LockedPanel (Cover, Sign with its Button and Price)
//                         and UnlockedPanel (Socket_N, Path, Lamp_N)
//   CircuitManager        Kiv_CircuitManager, ZoneOffer;   IncomeRate   IncomeRateCalculator
// Built after the board, whose placement the manager takes on creation.
class CircuitBuilder {
public:
    struct Result {
        GameObject* circuit = nullptr;
        std::vector<Kiv_Slot*> batterySockets;
        std::vector<Kiv_Slot*> lampSockets;
        std::vector<Kiv_Slot*> saleZoneSockets;  // in the zones' order
        std::vector<Kiv_ElectricPath*> emitters;
        Kiv_ElectricPath* junction = nullptr;
        std::vector<Kiv_Zone*> zones;
        std::vector<GameObject*> zoneSigns;
        Kiv_CircuitManager* manager = nullptr;
        ZoneOffer* offer = nullptr;
        IncomeRateCalculator* income = nullptr;
    };

    // `extraSlots` are saved too (the strips' sockets), after the circuit's own.
    static Result Build(const CircuitDesc& desc, const std::vector<Kiv_Slot*>& extraSlots);
};
