/*
 * Lays out labelled part models on a fixed grid, under a camera and light created first. Each kind
 * takes a heading and two rows, and each level gets its own holder object, under which the model
 * is built and its number is drawn. The kinds share nothing but the row numbering, so their
 * starting rows must not overlap.
 */
#include "content/models/PartGallery.hpp"

#include <string>

#include "content/models/PartModels.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
constexpr float kColumn = 2.1f;  // world units between two levels side by side
constexpr float kRow = 3.05f;    // and between two rows

void Kind(Kiv_PartType type, const std::string& title, int firstRow) {
    // Six rows are centred on z = 0: row 0 lies at 2.5 * 3.05 = 7.625 and row 5 at -7.625.
    const float top = (2.5f - static_cast<float>(firstRow)) * kRow;
    GameObject* heading = WorldKit::Object({.name = title, .position = {0, 1.0f, top + 1.25f}});
    WorldKit::Label(heading, {.name = "Title", .text = title, .fontSize = 6, .color = Color(1, 0.9f, 0.6f, 1)});
    for (int level = 1; level <= PartModels::kLevels; ++level) {
        // Level 6 has (6 - 1) / 5 = 1, so it opens the second row, at column 0 and x = -4.2.
        const int row = firstRow + (level - 1) / 5;
        const float x = (static_cast<float>((level - 1) % 5) - 2) * kColumn;
        const float z = (2.5f - static_cast<float>(row)) * kRow - 0.4f;
        GameObject* holder = WorldKit::Object({.name = title + "_" + std::to_string(level), .position = {x, 1.05f, z}});
        PartModels::LevelModel model = PartModels::Build(holder->transform(), type, level);
        // Build leaves the root active for level 1 only; without this the other nine would stay
        // hidden.
        model.root->SetActive(true);
        // Bulbs are built unlit, and the list is empty for kinds other than lamps.
        for (MeshRenderer* bulb : model.bulbs) {
            bulb->material()->SetColor(PartModels::BulbLit());
            bulb->material()->SetColor(Material::kEmission, PartModels::BulbGlow());
        }
        WorldKit::Label(holder, {.name = "Level",
                                 .text = std::to_string(level),
                                 .position = {0, -1.0f, -1.05f},
                                 .fontSize = 4.5f,
                                 .color = Color(0.8f, 0.85f, 0.9f, 1)});
    }
}
}  // namespace

void PartGallery::Build() {
    GameObject* cameraObject = WorldKit::Object(
        {.name = "MainCamera", .position = {0, 30, -5.3f}, .euler = SceneLayout::kCameraEuler, .tag = "MainCamera"});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Without perspective, models at the edges of the grid do not lean outwards.
    camera->orthographic = true;
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color(0.05f, 0.07f, 0.12f, 1);
    GameObject* sun = WorldKit::Object({.name = "Light", .position = {0, 30, 0}, .euler = SceneLayout::kLightEuler});
    sun->AddComponent<Light>()->intensity = 1.1f;
    GameObject* floor = WorldKit::Object({.name = "Floor"});
    // Centred half its thickness below zero, the slab has its top at y = 0.
    WorldKit::Mesh(floor, {.shape = PrimitiveType::Box,
                           .color = Color(0.22f, 0.25f, 0.32f, 1),
                           .position = {0, -0.05f, 0},
                           .scale = {40, 0.1f, 40},
                           .name = "Slab"});
    // Starting rows go up by two because ten levels fill two rows of five.
    Kind(Kiv_PartType::Soldier, "Battery", 0);
    Kind(Kiv_PartType::Lamp, "Lamp", 2);
    Kind(Kiv_PartType::Transformer, "Transformer", 4);
}
