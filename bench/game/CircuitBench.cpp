// The circuit at full power: 12 emitters at level 10 (6 shots each, speed 8) beside each other,
// and 4 junction loops, each on the track of one emitter and allowed for three. Measures one
// whole engine frame (movement, spawning, physics with the shots' trigger volumes, junction
// spawns) once every track is full. Target: under 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_ElectricShot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
constexpr int kEmitters = 12;
constexpr int kJunctions = 4;
constexpr int kIgnoreRaycastLayer = 2;

GameObject* ShotTemplate() {
    GameObject* root = GameObject::CreateTemplate("Shot");
    root->SetTag("Shot");
    root->layer = kIgnoreRaycastLayer;
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {0.3f, 0.3f, 0.3f};
    box->isTrigger = true;
    GameObject* mesh = GameObject::Create("Mesh", root->transform());
    mesh->AddComponent<SpriteRenderer>();
    auto* shot = root->AddComponent<Kiv_ElectricShot>();
    shot->mesh = mesh;
    shot->col = box;
    for (int i = 0; i < 10; ++i) shot->shotColors.push_back(Color{0.1f * static_cast<float>(i), 0.5f, 1, 1});
    return root;
}

void Track(Kiv_ElectricPath* path, const std::vector<Vector3>& corners) {
    for (Vector3 corner : corners) {
        GameObject* w = GameObject::Create("W", path->transform());
        w->transform()->SetPosition(corner);
        path->waypoints.push_back(w);
    }
}

// Emitter i: a 4 × 4 square at x 5i. Junction j: a triangle from (15j + 2, 0.5, 0), on the
// first side of emitter 3j, down to z −3 and back; allowed for emitters 3j … 3j + 2.
struct Circuit {
    std::vector<Kiv_ElectricPath*> emitters;
    std::vector<Kiv_ElectricPath*> junctions;

    static Circuit Build() {
        Circuit c;
        GameObject* shot = ShotTemplate();
        for (int i = 0; i < kEmitters; ++i) {
            const float x = 5.0f * static_cast<float>(i);
            GameObject* socketObject = GameObject::Create("Socket_" + std::to_string(i));
            socketObject->transform()->SetPosition({x, 0, 0});
            auto* socket = socketObject->AddComponent<Kiv_Slot>();
            socket->isUnlocked = true;
            GameObject* battery = GameObject::Create("Battery", socketObject->transform());
            auto* part = battery->AddComponent<Kiv_Part>();
            auto* bob = battery->AddComponent<Animator>();
            bob->AddState("Idle", 1, true);
            bob->AddState("Kiv_Battery_Bob", 0.3f, false);
            part->batteryAnim = bob;
            socket->slottedPart = part;
            socket->slotted = true;
            auto* path = GameObject::Create("Path", socketObject->transform())->AddComponent<Kiv_ElectricPath>();
            path->objectPrefab = shot;
            Track(path, {{x, 0.5f, 0}, {x + 4, 0.5f, 0}, {x + 4, 0.5f, 4}, {x, 0.5f, 4}});
            c.emitters.push_back(path);
        }
        for (int j = 0; j < kJunctions; ++j) {
            const float x = 15.0f * static_cast<float>(j) + 2;
            GameObject* object = GameObject::Create("Junction_" + std::to_string(j));
            object->layer = kIgnoreRaycastLayer;
            object->transform()->SetPosition({x, 0.5f, 0});
            auto* volume = object->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = {1, 1, 1};
            auto* junction = object->AddComponent<Kiv_ElectricPath>();
            junction->type = ElectricPathType::Junction;
            junction->objectPrefab = shot;
            for (int k = 0; k < 3; ++k)
                junction->allowedPaths.push_back(c.emitters[static_cast<std::size_t>(3 * j + k)]);
            Track(junction, {{x, 0.5f, 0}, {x, 0.5f, -3}, {x - 3, 0.5f, -3}});
            c.junctions.push_back(junction);
        }
        for (Kiv_ElectricPath* emitter : c.emitters) emitter->UpdateElectricity(10);
        return c;
    }
};

void BM_CircuitFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    engine.NewScene("Circuit");
    Circuit circuit = Circuit::Build();
    engine.RunSeconds(3);  // every track full, junction shots under way
    std::size_t shots = 0;
    for (auto _ : state) engine.Frame(1.0f / 60);
    for (Kiv_ElectricPath* emitter : circuit.emitters)
        shots += emitter->objects.size() + emitter->junctionObjects.size();
    state.counters["shots"] = static_cast<double>(shots);
    Debug::SetEcho(true);
}
BENCHMARK(BM_CircuitFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
