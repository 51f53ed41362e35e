/*
 * Fills a scene with a ground slab, a beacon that runs the beat behaviour, a lamp and a tagged
 * marker, and offers that builder as the single entry of a build list.
 */
#include "platform/app/EngineTestScene.hpp"

#include "platform/app/EngineTestBeat.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

void EngineTestScene::Build(Scene& scene) {
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform()->SetLocalScale({10, 0.1f, 10});

    GameObject* beacon = scene.CreateGameObject("Beacon");
    beacon->transform()->SetPosition({0, 1, 0});
    beacon->AddComponent<EngineTestBeat>();
    // The lamp is the beacon's child, so its offset is local: with the beacon at height 1 it sits
    // at 1.5, and it turns with the beacon.
    GameObject* lamp = scene.CreateGameObject("Lamp", beacon->transform());
    lamp->transform()->SetLocalPosition({0, 0.5f, 0});

    GameObject* marker = scene.CreateGameObject("Marker");
    marker->transform()->SetPosition({2, 0, -1});
    marker->SetTag("Respawn");
}

std::vector<SceneManager::Entry> EngineTestScene::BuildList() { return {{"EngineTest", &EngineTestScene::Build}}; }
