#include "content/scenes/BattleBuilder.hpp"

#include <array>
#include <string>

#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_StripController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/data/ContentData.hpp"
#include "content/flow/AreaStager.hpp"
#include "content/models/FramingScale.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/SocketBuilder.hpp"
#include "content/scenes/Templates.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/TextLabel.hpp"

namespace {
constexpr int kIgnoreRaycastLayer = 2;

// The lane's volume, in z from its sockets' row. An enemy must meet it before the part docked in
// a socket: that part's idle soldier fights what it touches, and a lost part can leave a new
// player with no soldier and too little money for another, the tutorial never won.
constexpr float kLaneBack = -0.8f;
constexpr float kLaneFront = SceneLayout::kSocketVolumeSize.z / 2 + 0.3f;
static_assert(kLaneFront > Templates::kPartBoxSize.z / 2 + 0.5f, "enemies would reach a docked part first");

// Enemies must appear in front of the lanes, not on a docked part or behind the lanes (where
// they would walk on into the board). In the little room these towers leave, the band holds the
// middle third of the way, so the soldiers still have a stretch to meet them on.
constexpr float kEnemyClearance = 1.0f;  // an enemy's half depth and a step
constexpr float kSpawnReach = SceneLayout::kTowerZ - (SceneLayout::kLaneZ + kLaneFront + kEnemyClearance);
static_assert(kSpawnReach > 3, "the towers stand too near the lanes for enemies to appear between");

struct StripSpec {
    int index;
    float x;
    float laneFrom;  // the lane's trigger spans these world x
    float laneTo;
    std::array<int, 3> costs;  // 0: open from the start
    Color tint;
};

Zun_StripController* Strip(BattleBuilder::Result& r, const StripSpec& spec) {
    const float z = SceneLayout::kLaneZ;
    // Its lane's volume stands over the sockets: it must not take the presses meant for them.
    GameObject* object = WorldKit::Object(
        {.name = "Strip_" + std::to_string(spec.index), .position = {spec.x, 0, z}, .layer = kIgnoreRaycastLayer});
    // Enemies arrive here; the volume reaches well past the screen's sides, as their spread does,
    // and in front of the sockets, as does the wall it stands for.
    const float mid = (spec.laneFrom + spec.laneTo) / 2 - spec.x;
    WorldKit::Box(object, {.size = {spec.laneTo - spec.laneFrom, 3, kLaneFront - kLaneBack},
                           .center = {mid, 1.5f, (kLaneFront + kLaneBack) / 2},
                           .isTrigger = true});
    auto* strip = object->AddComponent<Zun_StripController>();
    strip->stripIndex = spec.index;
    for (int i = 0; i < 3; ++i) {
        Kiv_Slot* socket = SocketBuilder::Build(
            {.name = "Slot_" + std::to_string(i),
             .parent = object->transform(),
             .position = {SceneLayout::kSocketSpacing * static_cast<float>(i), 0, 0},
             .unlocked = spec.costs[i] == 0,
             .cost = spec.costs[i] == 0 ? 1500 : spec.costs[i],
             .tint = spec.tint});
        strip->slots.push_back(socket);
        r.sockets.push_back(socket);
    }
    const Vector3 muzzle{SceneLayout::kSocketSpacing, 0.5f, 1.9f};
    strip->spawnPoint = WorldKit::Object({.name = "SpawnPoint", .parent = object->transform(), .position = muzzle});
    GameObject* cannon = WorldKit::Object(
        {.name = "Cannon", .parent = object->transform(), .position = {muzzle.x, 0, 1.6f}});
    WorldKit::Mesh(cannon, {.shape = PrimitiveType::Box,
                            .color = Color(0.3f, 0.32f, 0.38f, 1),
                            .position = {0, 0.3f, 0},
                            .scale = {1.2f, 0.6f, 0.9f},
                            .name = "Mount"});
    WorldKit::Mesh(cannon, {.shape = PrimitiveType::Cylinder,
                            .color = spec.tint * 0.8f,
                            .position = {0, 0.7f, 0.4f},
                            .scale = {0.45f, 0.5f, 0.45f},
                            .euler = {90, 0, 0},
                            .name = "Barrel"});
    auto* anim = cannon->AddComponent<Animator>();
    anim->AddState("Idle", 1, true);
    anim->AddState("Shoot", 0.25f, false);
    strip->cannonMesh = cannon;
    r.strips.push_back(strip);
    return strip;
}

Zun_EnemyTower* Tower(GameObject* area, int index, const TowerDesc& desc) {
    const Templates::Set& templates = Templates::Get();
    GameObject* object = WorldKit::Object({.name = "Tower_" + std::to_string(index),
                                           .parent = area->transform(),
                                           .position = {desc.x, 0, SceneLayout::kTowerZ},
                                           .tag = "Target"});
    WorldKit::Box(object, {.size = {2.6f, 4, 2.6f}, .center = {0, 2, 0}});
    // Drawn larger as the camera rises for the circuit zones, as the units are: the fight keeps
    // its share of the screen. Its box, which the soldiers run at, keeps its size.
    GameObject* look = WorldKit::Object({.name = "Look", .parent = object->transform()});
    look->AddComponent<FramingScale>();
    WorldKit::Mesh(look, {.shape = PrimitiveType::Cylinder,
                          .color = Color(0.45f, 0.2f, 0.22f, 1),
                          .position = {0, 1, 0},
                          .scale = {2.2f, 1, 2.2f},
                          .name = "Keep"});
    WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                          .color = Color(0.6f, 0.25f, 0.25f, 1),
                          .position = {0, 2.4f, 0},
                          .scale = {2.5f, 0.6f, 2.5f},
                          .name = "Battlements"});
    WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                          .color = Color(0.95f, 0.3f, 0.2f, 1),
                          .position = {0.6f, 3.4f, 0},
                          .scale = {0.8f, 0.5f, 0.05f},
                          .name = "Flag"});
    // Merlons on the corners, a gate towards the lanes and a pole for the flag: a castle tower
    // from the camera high above, not a red block.
    const Color stone(0.5f, 0.22f, 0.24f, 1);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -1.0f : 1.0f, z = i < 2 ? -1.0f : 1.0f;
        WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                              .color = stone,
                              .position = {x, 2.95f, z},
                              .scale = {0.5f, 0.5f, 0.5f},
                              .name = "Merlon_" + std::to_string(i)});
    }
    WorldKit::Mesh(look, {.shape = PrimitiveType::Cylinder,
                          .color = Color(0.35f, 0.15f, 0.16f, 1),
                          .position = {0, 2.75f, 0},
                          .scale = {1.5f, 0.12f, 1.5f},
                          .name = "Roof"});
    WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                          .color = Color(0.15f, 0.08f, 0.06f, 1),
                          .position = {0, 0.6f, -1.1f},
                          .scale = {0.8f, 1.2f, 0.1f},
                          .name = "Gate"});
    WorldKit::Mesh(look, {.shape = PrimitiveType::Cylinder,
                          .color = Color(0.85f, 0.85f, 0.8f, 1),
                          .position = {0.2f, 3.3f, 0},
                          .scale = {0.06f, 0.55f, 0.06f},
                          .name = "FlagPole"});
    auto* tower = object->AddComponent<Zun_EnemyTower>();
    tower->hp = desc.hp;
    tower->enemiesPerWave = desc.waves;
    tower->initSpawnDelay = desc.spawnDelay;
    tower->spawnNearest = kSpawnReach / 3;
    tower->spawnDepth = kSpawnReach / 3;
    // Under the look, so that the tower grown for a high camera does not cover its own health.
    tower->hpBarFill = WorldKit::HealthBar(look, {0, 3.2f, -1.9f}, 3.0f, Color(0.95f, 0.3f, 0.25f, 1));
    tower->hpText = WorldKit::Label(look,
                                    {.name = "HpText", .text = "10", .position = {-2.3f, 3.2f, -1.9f}, .fontSize = 6});
    tower->enemyColor = templates.enemyColor;
    tower->colors = {Color(0.9f, 0.2f, 0.2f, 1), Color(0.95f, 0.55f, 0.1f, 1), Color(0.7f, 0.2f, 0.8f, 1),
                     Color(0.2f, 0.3f, 0.9f, 1), Color(0.15f, 0.15f, 0.15f, 1)};
    tower->enemyUnitObject = templates.enemy;
    tower->explodeFX = WorldKit::Effect(object, {.name = "ExplodeFX",
                                                 .color = Color(1, 0.6f, 0.2f, 1),
                                                 .burst = 40,
                                                 .lifetime = 0.8f,
                                                 .speed = 8,
                                                 .size = 0.5f,
                                                 .position = {0, 2, 0}});
    return tower;
}
}  // namespace

void BattleBuilder::BuildUpgrades(Result& r) {
    r.upgrades = WorldKit::Object({.name = "Upgrades"})->AddComponent<UpgradeController>();
    r.upgrades->SetStartingPrices(ContentData::Current().upgradeStartingPrices);
    r.upgrades->SetPriceMultiplier(ContentData::Current().upgradePriceMultiplier);
}

void BattleBuilder::BuildStrips(Result& r) {
    const std::vector<std::array<int, 3>>& prices = ContentData::Current().stripSocketPrices;
    Strip(r, {.index = 1,
              .x = SceneLayout::kStrip1X,
              .laneFrom = -20,
              .laneTo = SceneLayout::kLaneSplitX,
              .costs = prices[0],
              .tint = Color(0.3f, 0.8f, 1, 1)});
    Strip(r, {.index = 2,
              .x = SceneLayout::kStrip2X,
              .laneFrom = SceneLayout::kLaneSplitX,
              .laneTo = 22,
              .costs = prices[1],
              .tint = Color(0.4f, 1, 0.6f, 1)});
}

void BattleBuilder::BuildEnemySide(Result& r, const BattleDesc& desc) {
    r.battleground = WorldKit::Object({.name = "Battleground"});
    WorldKit::Mesh(r.battleground, {.shape = PrimitiveType::Box,
                                    .color = Color(0.35f, 0.4f, 0.5f, 1),
                                    .position = {-0.3f, 0.25f, -0.9f},
                                    .scale = {13, 0.5f, 0.3f},
                                    .name = "Wall"});
    GameObject* base = WorldKit::Object(
        {.name = "Base", .parent = r.battleground->transform(), .position = {-0.3f, 0, 0.2f}});
    GameObject* fill = WorldKit::HealthBar(base, {0.6f, 0.8f, 0}, 4.0f, Color(0.3f, 0.9f, 0.4f, 1));
    TextLabel* hpText = WorldKit::Label(base, {.name = "HpText",
                                               .text = "25",
                                               .position = {-2.2f, 0.8f, 0},
                                               .fontSize = 6,
                                               .color = Color(0.6f, 1, 0.6f, 1)});

    std::vector<GameObject*> waypoints;
    std::vector<GameObject*> areaRoots;
    for (std::size_t a = 0; a < desc.areas.size(); ++a) {
        const AreaDesc& area = desc.areas[a];
        waypoints.push_back(
            WorldKit::Object({.name = "Waypoint_" + std::to_string(a), .position = {area.shift, 0, 0}}));
        GameObject* root = WorldKit::Object({.name = "Area_" + std::to_string(a), .active = a == 0});
        areaRoots.push_back(root);
        std::vector<Zun_EnemyTower*> towers;
        for (std::size_t t = 0; t < area.towers.size(); ++t)
            towers.push_back(Tower(root, static_cast<int>(t), area.towers[t]));
        r.towers.push_back(towers);
    }
    // The battleground stands at the first waypoint when the level begins.
    if (!waypoints.empty()) r.battleground->transform()->SetPosition(waypoints[0]->transform()->position());

    GameObject* battleObject = WorldKit::Object({.name = "Battle"});
    r.battle = battleObject->AddComponent<Zun_BattleController>();
    for (const auto& towers : r.towers) {
        Zun_BattleArea record;
        for (Zun_EnemyTower* tower : towers) record.towers.push_back(tower);
        r.battle->areas.push_back(record);
    }
    for (GameObject* waypoint : waypoints) r.battle->waypoints.push_back(waypoint);
    r.battle->battleground = r.battleground;
    r.battle->hpText = hpText;
    r.battle->hpBarFill = fill;
    r.battle->maxRewardPerDefeat = desc.maxRewardPerDefeat;
    auto* stager = battleObject->AddComponent<AreaStager>();
    for (GameObject* root : areaRoots) stager->areaRoots.push_back(root);
}
