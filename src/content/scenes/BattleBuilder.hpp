#pragma once
#include <vector>

#include "platform/math/Vector3.hpp"

class GameObject;
class Kiv_Slot;
class UpgradeController;
class Zun_BattleController;
class Zun_EnemyTower;
class Zun_StripController;

struct TowerDesc {
    float x = 0;  // along the far edge of the lanes
    int hp = 10;  // before the level's multiplier
    std::vector<int> waves{2, 3};
    float spawnDelay = 2.5f;
};

struct AreaDesc {
    float shift = 0;  // the battleground's sideways placement while this area is fought
    std::vector<TowerDesc> towers;
};

struct BattleDesc {
    std::vector<AreaDesc> areas;
    int maxRewardPerDefeat = 50;
};

// The lanes and the enemy side:
//   Strip_1, Strip_2   Zun_StripController with the lane's trigger volume; Slot_0..2; SpawnPoint; Cannon
//   Battleground       carried between the waypoints: Wall, Base/HpText, Base/HpBar/Fill
//   Waypoint_N         one per area
//   Area_N/Tower_M     the towers of each area (tagged "Target"); later areas wait inactive
//   Upgrades           UpgradeController;   Battle   Zun_BattleController, AreaStager
class BattleBuilder {
public:
    struct Result {
        std::vector<Zun_StripController*> strips;
        std::vector<Kiv_Slot*> sockets;  // every strip socket, strip by strip
        std::vector<std::vector<Zun_EnemyTower*>> towers;
        GameObject* battleground = nullptr;
        Zun_BattleController* battle = nullptr;
        UpgradeController* upgrades = nullptr;
    };

    // The upgrade controller reads the progress singleton on creation: build it after the
    // settings object.
    static void BuildUpgrades(Result& r);
    static void BuildStrips(Result& r);
    static void BuildEnemySide(Result& r, const BattleDesc& desc);
};
