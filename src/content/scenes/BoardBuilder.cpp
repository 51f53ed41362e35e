#include "content/scenes/BoardBuilder.hpp"

#include <string>

#include "board/Kiv_Bin.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_PartTouchArea.hpp"
#include "content/feedback/KeepOnScreen.hpp"
#include "content/flow/PortraitFit.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/Templates.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TextLabel.hpp"

namespace {
constexpr int kDragSurfaceLayer = 1;
constexpr int kIgnoreRaycastLayer = 2;

// A drop lands only where the box of the hovering part meets the volume under it.
constexpr float kHoverBoxBottom = Kiv_Part::kDragHeight - Templates::kPartBoxHeight / 2;
static_assert(SceneLayout::kBoardPosition.y + SceneLayout::kCellVolumeCenter.y + SceneLayout::kCellVolumeSize.y / 2 >
              kHoverBoxBottom);
static_assert(SceneLayout::kSocketVolumeCenter.y + SceneLayout::kSocketVolumeSize.y / 2 > kHoverBoxBottom);
static_assert(SceneLayout::kBinVolumeCenter.y + SceneLayout::kBinVolumeSize.y / 2 > kHoverBoxBottom);
// A cell's touch area, from the board up: over the floor in every framing (the board sinks to
// 2.1 below it at 1.85 times its size), under the box of a part hovering at its drag height.
constexpr float kTouchTop = 1.6f;
static_assert(SceneLayout::kBoardPosition.y + kTouchTop > 0);
static_assert(SceneLayout::kBoardPosition.y + kTouchTop < kHoverBoxBottom);
}  // namespace

BoardBuilder::Result BoardBuilder::BuildStage() {
    Result r;
    GameObject* cameraObject = WorldKit::Object({.name = "MainCamera",
                                                 .position = SceneLayout::kCameraPosition,
                                                 .euler = SceneLayout::kCameraEuler,
                                                 .tag = "MainCamera"});
    r.camera = cameraObject->AddComponent<Camera>();
    r.camera->fieldOfView = SceneLayout::kFieldOfView;
    cameraObject->AddComponent<PortraitFit>()->fieldOfView = r.camera->fieldOfView;
    r.camera->backgroundColor = Color(0.05f, 0.07f, 0.12f, 1);
    GameObject* sun = WorldKit::Object({.name = "Light", .position = {0, 30, 0}, .euler = SceneLayout::kLightEuler});
    sun->AddComponent<Light>()->intensity = 1.1f;

    // One slab serves both: parts slide over it, and a tap on it that hits nothing else boosts.
    r.floor = WorldKit::Object({.name = "Floor", .layer = kDragSurfaceLayer, .tag = "Floor"});
    WorldKit::Box(r.floor, {.size = {120, 0.2f, 120}, .center = {0, -0.1f, 0}});
    // A backdrop: the board sinks below the floor's level as the camera rises for the circuit
    // zones, and must stay in sight.
    WorldKit::Mesh(r.floor, {.shape = PrimitiveType::Plane,
                             .color = Color(0.16f, 0.19f, 0.24f, 1),
                             .position = {0, -0.02f, 0},
                             .scale = {12, 1, 12},
                             .name = "Ground",
                             .shadows = false})
        ->sharedMaterial()
        ->renderQueue = 1000;
    return r;
}

void BoardBuilder::BuildBoard(Result& r, const BoardDesc& desc) {
    const Templates::Set& templates = Templates::Get();
    r.board = WorldKit::Object({.name = "Board", .position = SceneLayout::kBoardPosition});
    r.grid = r.board->AddComponent<Kiv_GridController>();
    r.grid->batteryObject = templates.battery;
    r.grid->lampObject = templates.lamp;
    r.grid->transformerObject = templates.transformer;
    for (int i = 0; i < desc.cells; ++i) {
        r.cells.push_back(BuildCell(r.board->transform(), i));
        r.grid->gridSlots.push_back(r.cells.back()->transform());
    }
    r.bin = BuildBin(SceneLayout::kBinPosition);
}

Kiv_GridSlot* BoardBuilder::BuildCell(Transform* board, int i) {
    const float s = SceneLayout::kCellSpacing;
    const Vector3 at{static_cast<float>(i % 3 - 1) * s, 0, static_cast<float>(1 - i / 3) * s};
    GameObject* cell = WorldKit::Object(
        {.name = "Cell_" + std::to_string(i), .parent = board, .position = at, .layer = kIgnoreRaycastLayer});
    WorldKit::Box(cell,
                  {.size = SceneLayout::kCellVolumeSize, .center = SceneLayout::kCellVolumeCenter, .isTrigger = true});
    const float tile = SceneLayout::kCellSize;
    WorldKit::Mesh(cell, {.shape = PrimitiveType::Box,
                          .color = (i % 2 == 0) ? Color(0.28f, 0.32f, 0.4f, 1) : Color(0.24f, 0.27f, 0.35f, 1),
                          .position = {0, 0.05f, 0},
                          .scale = {tile, 0.1f, tile},
                          .name = "Tile",
                          .shadows = false});
    auto* slot = cell->AddComponent<Kiv_GridSlot>();

    // The rest of the tile around the part's box takes the presses that box misses. A frame of
    // four bars, so that it meets no resting part and changes no drop: the board lies below the
    // floor, so the bars reach up past it in every framing, and stay below a hovering part's box.
    const float inner = Templates::kPartBoxSize.x / 2, outer = tile / 2, bar = outer - inner;
    const float mid = (inner + outer) / 2;
    GameObject* touch = WorldKit::Object({.name = "Touch", .parent = cell->transform()});
    auto* area = touch->AddComponent<Kiv_PartTouchArea>();
    area->cell = slot;
    const struct {
        Vector3 size, center;
    } bars[] = {{{tile, kTouchTop, bar}, {0, kTouchTop / 2, mid}},
                {{tile, kTouchTop, bar}, {0, kTouchTop / 2, -mid}},
                {{bar, kTouchTop, 2 * inner}, {mid, kTouchTop / 2, 0}},
                {{bar, kTouchTop, 2 * inner}, {-mid, kTouchTop / 2, 0}}};
    for (const auto& b : bars) {
        BoxCollider* box = WorldKit::Box(touch, {.size = b.size, .center = b.center, .isTrigger = true});
        box->SetEnabled(false);
        area->area.push_back(box);
    }
    return slot;
}

Kiv_Bin* BoardBuilder::BuildBin(Vector3 position) {
    GameObject* bin = WorldKit::Object({.name = "Bin", .position = position, .layer = kIgnoreRaycastLayer});
    WorldKit::Box(bin,
                  {.size = SceneLayout::kBinVolumeSize, .center = SceneLayout::kBinVolumeCenter, .isTrigger = true});
    WorldKit::Mesh(bin, {.shape = PrimitiveType::Cylinder,
                         .color = Color(0.45f, 0.2f, 0.2f, 1),
                         .position = {0, 0.5f, 0},
                         .scale = {1.5f, 0.5f, 1.5f},
                         .name = "Can"});
    WorldKit::Mesh(bin, {.shape = PrimitiveType::Cylinder,
                         .color = Color(0.1f, 0.05f, 0.05f, 1),
                         .position = {0, 1.01f, 0},
                         .scale = {1.2f, 0.02f, 1.2f},
                         .name = "Mouth"});
    WorldKit::Label(bin, {.name = "Caption", .text = "BIN", .position = {0, 1.3f, -1.1f}, .fontSize = 5});
    auto* component = bin->AddComponent<Kiv_Bin>();
    GameObject* fx = WorldKit::Object({.name = "IncomeFX", .parent = bin->transform(), .position = {0, 2.5f, 0}});
    component->incomeFX = fx;
    fx->AddComponent<KeepOnScreen>();
    component->incomeFXTxt =
        WorldKit::Label(fx, {.name = "Text", .text = "+$0", .fontSize = 7, .color = Color(0.5f, 1, 0.4f, 1)});
    return component;
}
