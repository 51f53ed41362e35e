// A heavy battle, headless: level 12 (ten times the enemies and the tower health), six loaded
// sockets at the top FireRate level, 120 s of game time at 60 frames a second. Prints the time
// per frame and the largest number of living units; one RESULT line at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "battle/AutoMove.hpp"
#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "battle/Zun_StripController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/GameManager.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// Builds a battle scene in code, loads its sockets with batteries, then plays it frame by frame
// under a clock. Battery and Enemy make templates; Build wires them into strips, towers and a
// battle controller and hands back a Workload with the pointers main needs later. The order in
// main matters: the stored progress is written before the scene exists, the sockets are filled
// before StartBattle, and the unit lists are read only after each frame's clock has stopped.
GameObject* Child(const std::string& name, Transform* parent, Vector3 at = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    return object;
}

// With rateOverTime at 0, the burst of eight particles is all the effect emits, and with
// playOnAwake off it stays idle until something plays it.
ParticleSystem* Effect(Transform* parent) {
    ParticleSystem* fx = Child("FX", parent)->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->duration = 0.3f;
    fx->startLifetime = 0.3f;
    fx->burstCount = 8;
    fx->rateOverTime = 0;
    return fx;
}

// One template carries both the board side (Kiv_Part with its level models) and the battle side
// (agent and unit controller), so each copy has what both roles need.
GameObject* Battery() {
    GameObject* root = GameObject::CreateTemplate("Battery");
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {1, 2.4f, 1};
    box->isTrigger = true;
    auto* part = root->AddComponent<Kiv_Part>();
    // Models are pushed in level order, so level n sits at index n - 1. Only the first starts
    // active.
    for (int level = 1; level <= 10; ++level) {
        GameObject* model = GameObject::Create("Lvl_" + std::to_string(level), root->transform());
        GameObject::Create("Model", model->transform())->AddComponent<Animator>()->AddState("Run", 0.5f, true);
        model->SetActive(level == 1);
        part->mergeLevelMeshes.push_back(model);
    }
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->acceleration = 500;
    agent->angularSpeed = 1000;
    root->AddComponent<Zun_PlayerUnitController>()->popFX = Effect(root->transform());
    return root;
}

// Unlike the battery's, this body is not kinematic. The constraints keep it upright and at its
// height, which leaves x and z free for movement.
GameObject* Enemy() {
    GameObject* root = GameObject::CreateTemplate("Enemy");
    root->SetTag("Enemy");
    auto* body = root->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* box = root->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 2, 1};
    // With a height of 2, a centre at y 1 puts the bottom of the box at the object's origin: it
    // spans y 0 to 2.
    box->center = {0, 1, 0};
    root->AddComponent<AutoMove>();
    auto* enemy = root->AddComponent<Zun_EnemyUnitController>();
    enemy->popFX = Effect(root->transform());
    return root;
}

// Plain pointers that own nothing. The sockets are in build order: the three of strip 1, then the
// three of strip 2.
struct Workload {
    Zun_BattleController* battle = nullptr;
    std::vector<Kiv_Slot*> sockets;
    GameObject* battery = nullptr;
};

// Needs an active scene, so main calls NewScene first. Objects are created and their references
// assigned between BeginBuilding and FinishBuilding; additions belong between the two as well.
Workload Build() {
    Scene& scene = SceneManager::GetActiveScene();
    scene.BeginBuilding();
    Workload w;
    GameObject* settings = GameObject::Create("Settings");
    settings->AddComponent<GameManager>();
    settings->AddComponent<GameController>();
    UIController* ui = Child("UI", settings->transform())->AddComponent<UIController>();
    ui->totalMoneyTxt = Child("MoneyText", ui->transform())->AddComponent<Text>();
    GameObject::Create("Upgrades")->AddComponent<UpgradeController>();

    w.battery = Battery();
    GameObject* enemy = Enemy();
    auto material = Material::Create("EnemyColor");
    GameObject* battleground = GameObject::Create("Battleground");
    for (int s = 0; s < 2; ++s) {
        // Mirrors the strips about x = 0: strip 1 stands at x -6 and strip 2 at x 6, and each
        // offset multiplied by side points outward.
        const float side = s == 0 ? -1.0f : 1.0f;
        GameObject* object = Child("Strip_" + std::to_string(s + 1), battleground->transform(), {side * 6, 0, 0});
        auto* lane = object->AddComponent<BoxCollider>();
        lane->isTrigger = true;
        // Relative to the strip. For strip 2 the centre falls at world x 6 + 14 = 20, so a width
        // of 40 covers x 0 to 40, and z runs from 39 to 41. Strip 1 covers x -40 to 0, so the
        // lanes meet in the middle without overlapping.
        lane->center = {side * 14, 1, 40};
        lane->size = {40, 4, 2};
        auto* strip = object->AddComponent<Zun_StripController>();
        strip->stripIndex = s + 1;
        for (int i = 0; i < 3; ++i) {
            // Slots stand at z 0, -3 and -6. Their volumes are 2.8 deep, which leaves a gap of 0.2
            // between neighbours.
            GameObject* socketObject = Child("Slot_" + std::to_string(i), object->transform(), {0, 0, -3.0f * i});
            auto* volume = socketObject->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = {2.8f, 2.6f, 2.8f};
            auto* socket = socketObject->AddComponent<Kiv_Slot>();
            socket->isUnlocked = true;
            strip->slots.push_back(socket);
            w.sockets.push_back(socket);
        }
        strip->spawnPoint = Child("SpawnPoint", object->transform(), {side * 2, 0.5f, 44});
        GameObject* cannon = Child("Cannon", object->transform(), {side * 2, 0, 43});
        cannon->AddComponent<Animator>()->AddState("Shoot", 0.3f, false);
        strip->cannonMesh = cannon;
    }
    Zun_BattleArea area;
    for (int t = 0; t < 3; ++t) {
        // Without a parent the local position is the world position: x -12, 0 and 12, all at z
        // 100.
        GameObject* object = Child("Tower_" + std::to_string(t), nullptr, {-12.0f + 12.0f * t, 0, 100});
        object->SetTag("Target");
        auto* box = object->AddComponent<BoxCollider>();
        box->size = {4, 6, 4};
        box->center = {0, 3, 0};
        auto* tower = object->AddComponent<Zun_EnemyTower>();
        tower->hp = 2500;  // 25,000 at level 12: the towers outlast the run
        tower->initSpawnDelay = 1;
        tower->enemiesPerWave = {10, 20, 30, 40};
        tower->hpText = Child("HpText", object->transform())->AddComponent<TextLabel>();
        tower->hpBarFill = Child("Fill", object->transform());
        // The three towers share this material and, below, one enemy template.
        tower->enemyColor = material;
        tower->colors = {Color(1, 0, 0, 1)};
        tower->enemyUnitObject = enemy;
        tower->explodeFX = Effect(object->transform());
        area.towers.push_back(tower);
    }
    GameObject* waypoint = GameObject::Create("Waypoint_0");
    w.battle = GameObject::Create("Battle")->AddComponent<Zun_BattleController>();
    // This stores a copy of area, so the towers have to be in it by now; one added to the local
    // variable later would not reach the controller.
    w.battle->areas.push_back(area);
    w.battle->waypoints.push_back(waypoint);
    w.battle->battleground = battleground;
    w.battle->isLevelActive = true;  // no start screen in the workload
    w.battle->hpText = Child("HpText", battleground->transform())->AddComponent<TextLabel>();
    scene.FinishBuilding();
    return w;
}
}  // namespace

int main() {
    Debug::SetEcho(false);
    Engine engine;  // its store starts empty
    // Written once the engine's store exists and before the scene is built, so the components can
    // find the values from their first frame on.
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 2);
    PlayerPrefs::SetInt(StoredKeys::kProgressedLevels, 12);
    PlayerPrefs::SetInt(StoredKeys::kFireRateLevel, 30);
    PlayerPrefs::SetInt(StoredKeys::kHealthLevel, 100);  // a deep base, so the run lasts the whole 120 s

    engine.NewScene("BattleWorkload");
    Workload w = Build();
    // One frame passes between building the scene and filling the sockets.
    engine.RunFrames(1);
    for (Kiv_Slot* socket : w.sockets) {
        Kiv_Part* part = Object::Instantiate(w.battery, socket->transform())->GetComponent<Kiv_Part>();
        // The level is set before slotting, so the socket receives the part with its level already
        // chosen.
        part->SetCustomUpgradeLevel(3);
        socket->SlotPart(part);
    }
    w.battle->StartBattle();

    using Clock = std::chrono::steady_clock;
    const int frames = 120 * 60;
    double total = 0, worst = 0;
    std::size_t mostUnits = 0, mostPlayer = 0, mostEnemy = 0;
    int over4 = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        // The step is fixed whatever the frame really took: a slower machine simulates the same
        // 120 s and only needs longer for it.
        engine.Frame(1.0f / 60.0f);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        if (ms > 4.0) {
            ++over4;
            // Only the first ten slow frames are printed, to keep the output short; the count goes
            // on past them.
            if (over4 <= 10) std::printf("slow frame %d: %.3f ms\n", i, ms);
        }
        const std::size_t players = w.battle->activeUnits.size(), enemies = w.battle->activeEnemyUnits.size();
        mostPlayer = std::max(mostPlayer, players);
        mostEnemy = std::max(mostEnemy, enemies);
        // The sum has a peak of its own because the two sides may peak in different frames. With
        // 30+50 and later 50+20 units, the side peaks are 50 and 50, but the most alive at once is
        // 80, not 100.
        mostUnits = std::max(mostUnits, players + enemies);
        // Every 1200 frames is 20 s of game time, so six lines appear, from t=20 to t=120.
        if ((i + 1) % 1200 == 0)
            std::printf("t=%3ds units=%zu+%zu spawned=%d defeated=%d hp=%d level=%s\n", (i + 1) / 60, players, enemies,
                        w.battle->enemiesSpawned, w.battle->GetEnemiesDefeated(), w.battle->GetHp(),
                        w.battle->isLevelActive ? "active" : "over");
    }
    // The loop does not stop when the level ends, so any frames after that also count in the
    // average. The level field in the progress lines shows whether it happened.
    std::printf(
        "RESULT battle_level12 frames=%d avg_ms=%.3f max_ms=%.3f frames_over_4ms=%d max_living_units=%zu "
        "(player %zu, enemy %zu)\n",
        frames, total / frames, worst, over4, mostUnits, mostPlayer, mostEnemy);
    return 0;
}
