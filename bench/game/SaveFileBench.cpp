// The circuit save file on a full level board: 9 parts (3 of them in sockets), 12 circuit
// sockets and 5 zones. Measures one save (gather, write beside the backup, store the progress)
// and one reload by key K (refuse-or-accept the whole file, clear the board, rebuild it) with
// the frame it runs in. Target: under 1 ms each. The data folder is in memory where the
// system offers one, so the figures are the game's work, not the disk's flush.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/time/Engine.hpp"
#include "progress/GameController.hpp"

namespace {
// Times saving and reloading a populated board, and parsing the save text by itself. Build makes
// the level and docks some of the parts; BM_SaveCircuit then calls SaveGame in the timed loop,
// while BM_LoadCircuit saves once and reloads through a key tap. Both use one fixed data folder,
// which has to be set before Build because Build deletes the save files by path. BM_ReadSaveText
// needs no engine, only text written from a Kiv_SceneData filled in by hand.
constexpr int kCells = 9;
constexpr int kSockets = 12;
constexpr int kZones = 5;
constexpr int kSocketed = 3;

GameObject* PartTemplate(const std::string& name, Kiv_PartType type) {
    GameObject* root = GameObject::CreateTemplate(name);
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {1, 2.4f, 1};
    box->isTrigger = true;
    auto* part = root->AddComponent<Kiv_Part>();
    part->type = type;
    // Level n is stored at index n - 1, and only the first model starts active.
    for (int level = 1; level <= 10; ++level) {
        GameObject* model = GameObject::Create("Lvl_" + std::to_string(level), root->transform());
        model->SetActive(level == 1);
        part->mergeLevelMeshes.push_back(model);
    }
    return root;
}

// Sets the world position, also when there is a parent, so the coordinates in Build can be read as
// they stand.
GameObject* At(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    return object;
}

struct Level {
    Kiv_CircuitManager* manager = nullptr;
};

// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count, and each call builds a new level. Files from the previous call would still be in the
// folder, so they are removed first.
Level Build(Engine& engine) {
    // A save left by an earlier run would be restored over the board built here.
    std::filesystem::remove(Kiv_CircuitManager::SavePath());
    std::filesystem::remove(Kiv_CircuitManager::BackupPath());
    Scene& scene = engine.NewScene("Level");
    scene.BeginBuilding();
    At("Settings", {})->AddComponent<GameController>();
    GameObject* camera = At("MainCamera", {0, 20, 0});
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();

    GameObject* board = At("Board", {});
    auto* grid = board->AddComponent<Kiv_GridController>();
    grid->batteryObject = PartTemplate("Battery", Kiv_PartType::Soldier);
    grid->lampObject = PartTemplate("Lamp", Kiv_PartType::Lamp);
    grid->transformerObject = PartTemplate("Transformer", Kiv_PartType::Transformer);
    for (int i = 0; i < kCells; ++i)
        grid->gridSlots.push_back(
            At("Cell_" + std::to_string(i), {(i % 3 - 1) * 3.0f, 0, (1 - i / 3) * 3.0f}, board->transform())
                ->transform());

    GameObject* managerObject = At("CircuitManager", {});
    auto* manager = managerObject->AddComponent<Kiv_CircuitManager>();
    for (int i = 0; i < kSockets; ++i) {
        // Sockets run from x 20 to x 64 in steps of 4, clear of the board, whose cells lie within
        // 3 of the origin. Volumes 2.8 wide leave 1.2 between neighbours.
        GameObject* socket = At("Socket_" + std::to_string(i), {20.0f + 4.0f * i, 0, 0});
        auto* box = socket->AddComponent<BoxCollider>();
        box->size = {2.8f, 2.6f, 2.8f};
        box->isTrigger = true;
        auto* slot = socket->AddComponent<Kiv_Slot>();
        slot->isUnlocked = true;
        manager->slots.push_back(slot);
    }
    for (int i = 0; i < kZones; ++i)
        manager->zones.push_back(At("Zone_" + std::to_string(i), {20.0f + 8.0f * i, 0, 12})->AddComponent<Kiv_Zone>());
    scene.FinishBuilding();
    // Two frames pass before the grid is asked for parts.
    engine.RunFrames(2);

    for (int i = 0; i < kCells; ++i) {
        const auto type = static_cast<Kiv_PartType>(i % 3);
        // Types cycle through the values 0, 1 and 2 while levels climb from 1 to 9, so no two
        // parts are alike.
        GameObject* made = grid->AddPart(type, 1 + i, false);
        // A part the grid did not make is skipped; the parts counter then shows a smaller board.
        if (!made) continue;
        Kiv_Part* part = made->GetComponent<Kiv_Part>();
        if (i < kSocketed) {
            // Parts 0, 1 and 2 go to sockets 0, 4 and 8, spread over the row. With twelve sockets,
            // kSocketed can be 3 at most before i * 4 runs past the end.
            Kiv_Slot* socket = manager->slots[static_cast<std::size_t>(i * 4)].get();
            part->DockToSlot(socket->transform(), true);
            socket->SlotPart(part);
        }
    }
    // Game time passes here, outside the measurement, after the parts have been added and docked.
    engine.RunSeconds(1.2f);
    return {manager};
}

// Silences the log for the length of a benchmark. It is declared before the engine and so
// destroyed after it, which keeps the log quiet while the engine shuts down too. The variable only
// has to be set; its value is not read. The destructor turns echo on whatever it was before.
struct Quiet {
    Quiet() { Debug::SetEcho(getenv("VL_BENCH_ECHO") != nullptr); }
    ~Quiet() { Debug::SetEcho(true); }
};

// On Linux /dev/shm is kept in memory; /tmp is the fallback. An existing folder is fine for
// create_directories.
std::string Folder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    const std::filesystem::path folder = base / "voltlane-bench-savefile";
    std::filesystem::create_directories(folder);
    return folder.string();
}

void BM_SaveCircuit(benchmark::State& state) {
    Quiet quiet;
    DataFolder::Set(Folder());
    Engine engine;
    Level level = Build(engine);
    for (auto _ : state) level.manager->SaveGame();
    // The search runs after the timed loop and adds nothing to the figure.
    state.counters["parts"] = static_cast<double>(engine.activeScene().FindObjectsOfType<Kiv_Part>().size());
}
BENCHMARK(BM_SaveCircuit)->Unit(benchmark::kMillisecond);

void BM_LoadCircuit(benchmark::State& state) {
    Quiet quiet;
    DataFolder::Set(Folder());
    Engine engine;
    Level level = Build(engine);
    // Build has removed the files, so one save is needed to give the key something to load.
    level.manager->SaveGame();
    for (auto _ : state) {
        // The tap is handled in the frame that follows, so each iteration needs both calls and
        // includes the rest of that frame's work.
        engine.input().TapKey(KeyCode::K);
        engine.Frame(1.0f / 60);
    }
    state.counters["parts"] = static_cast<double>(engine.activeScene().FindObjectsOfType<Kiv_Part>().size());
}
BENCHMARK(BM_LoadCircuit)->Unit(benchmark::kMillisecond);

// The reader alone, for scale.
void BM_ReadSaveText(benchmark::State& state) {
    // Mirrors the parts of Build: levels 1 to 9, types 0 to 2, the first three slotted at 0, 4 and
    // 8. The others carry an index as well, but with slotted false.
    Kiv_SceneData data;
    for (int i = 0; i < kCells; ++i)
        data.partData.push_back(
            {.partLevel = 1 + i, .partTypeIndex = i % 3, .slotted = i < kSocketed, .slotIndex = i * 4});
    // Written once outside the loop, so only the reading is timed.
    const std::string text = Kiv_SaveFile::Write(data);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(Kiv_SaveFile::Read(text, error));
}
BENCHMARK(BM_ReadSaveText)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
