#include "content/scenes/Templates.hpp"

#include <string>

#include "battle/AutoMove.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_ElectricShot.hpp"
#include "content/feedback/ClearPlace.hpp"
#include "content/feedback/ExpressionQueue.hpp"
#include "content/feedback/KeepOnScreen.hpp"
#include "content/feedback/ScreenAnchor.hpp"
#include "content/feedback/TimedRemoval.hpp"
#include "content/models/DockedLook.hpp"
#include "content/models/FramingScale.hpp"
#include "content/models/LevelBadge.hpp"
#include "content/models/PartModels.hpp"
#include "content/models/SoldierLook.hpp"
#include "content/scenes/UiKit.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
GameObject* PartTemplate(const std::string& name, Kiv_PartType type) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->transform()->SetLocalPosition(Kiv_Part::kDockedOffset);
    WorldKit::Body(root, {.isKinematic = true,
                          .useGravity = false,
                          .constraints = type == Kiv_PartType::Soldier ? RigidbodyConstraints::FreezeAll : 0});
    WorldKit::Box(root, {.size = Templates::kPartBoxSize, .isTrigger = true});
    root->AddComponent<GrabObjectToMove>();
    auto* part = root->AddComponent<Kiv_Part>();
    part->type = type;
    for (int level = 1; level <= PartModels::kLevels; ++level) {
        PartModels::LevelModel model = PartModels::Build(root->transform(), type, level);
        part->mergeLevelMeshes.push_back(model.root);
        for (MeshRenderer* bulb : model.bulbs) part->lampBulbMesh.push_back(bulb);
    }
    part->levelTxt = WorldKit::Label(root, {.name = "LevelText",
                                            .text = "Lvl 1",
                                            .fontSize = LevelBadge::kFontSize,
                                            .color = Color(1, 1, 0.85f, 1),
                                            .bold = true});
    LevelBadge::Place(*part->levelTxt, 1);
    root->AddComponent<LevelBadge>()->label = part->levelTxt;
    root->AddComponent<DockedLook>();
    part->mergeFX = WorldKit::Effect(root, {.name = "MergeFX", .color = Color(1, 0.9f, 0.4f, 1), .burst = 24});
    return root;
}

GameObject* Battery() {
    GameObject* root = PartTemplate("Battery", Kiv_PartType::Soldier);
    auto* part = root->GetComponent<Kiv_Part>();
    auto* bob = root->AddComponent<Animator>();
    bob->AddState("Still", 1.0f, true);
    bob->AddState("Kiv_Battery_Bob", 0.25f, false);
    part->batteryAnim = bob;
    // The soldier the strips fire: idle on the board, running once a cannon copies it.
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->acceleration = 400;
    agent->angularSpeed = 900;
    agent->autoBraking = false;
    agent->radius = 0.6f;
    agent->SetEnabled(false);
    auto* unit = root->AddComponent<Zun_PlayerUnitController>();
    unit->popFX = WorldKit::Effect(root, {.name = "PopFX", .color = Color(0.4f, 1, 0.6f, 1), .burst = 16});
    root->AddComponent<SoldierLook>();
    return root;
}

GameObject* Lamp() {
    GameObject* root = PartTemplate("Lamp", Kiv_PartType::Lamp);
    auto* part = root->GetComponent<Kiv_Part>();
    part->lampUnlitMat = Material::Create("LampUnlit", PartModels::BulbUnlit());
    part->lampLitMat = Material::Create("LampLit", PartModels::BulbLit());
    part->lampLitMat->SetColor(Material::kEmission, PartModels::BulbGlow());
    GameObject* fx = WorldKit::Object(
        {.name = "IncomeFX", .parent = root->transform(), .position = {0, 1.6f, 0}, .active = false});
    fx->AddComponent<Animator>()->AddState("IncomeTxt_Fade", 1.0f, false);
    fx->AddComponent<KeepOnScreen>();
    part->incomeFXHolder = fx;
    part->incomeFXTxt =
        WorldKit::Label(fx, {.name = "Text", .text = "+$30", .fontSize = 6, .color = Color(0.5f, 1, 0.4f, 1)});
    return root;
}

GameObject* Transformer() {
    GameObject* root = PartTemplate("Transformer", Kiv_PartType::Transformer);
    // The income estimate counts a transformer only while this is on; ours always work.
    root->GetComponent<Kiv_Part>()->isTransformerActive = true;
    return root;
}

GameObject* Enemy(const std::shared_ptr<Material>& color) {
    GameObject* root = GameObject::CreateTemplate("Enemy");
    root->SetTag("Enemy");
    WorldKit::Body(root, {.isKinematic = false,
                          .useGravity = false,
                          .constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY});
    WorldKit::Box(root, {.size = {1.1f, 2, 1.1f}, .center = {0, 1, 0}, .isTrigger = true});
    root->AddComponent<AutoMove>();
    auto* enemy = root->AddComponent<Zun_EnemyUnitController>();
    // Slow enough on our short lanes for the soldiers to meet them; the level adds up to 10.
    enemy->speed = 4;
    enemy->hp = 1;
    enemy->popFX =
        WorldKit::Effect(root, {.name = "PopFX", .color = Color(1, 0.3f, 0.2f, 1), .burst = 14, .position = {0, 1, 0}});
    // The raider's pieces, a quarter larger than its fighting box, and larger still as the camera rises: from the camera high over the
    // lanes a true-to-scale raider is a speck. Its box, speed and reach stay as they were.
    GameObject* look = WorldKit::Object({.name = "Look", .parent = root->transform(), .scale = Vector3::one() * 1.25f});
    look->AddComponent<FramingScale>();
    MeshRenderer* body = WorldKit::Mesh(look, {.shape = PrimitiveType::Capsule,
                                               .position = {0, 0.8f, 0},
                                               .scale = {0.8f, 0.45f, 0.8f},
                                               .name = "Body"});
    body->SetSharedMaterial(color);
    WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                          .color = Color(0.1f, 0.1f, 0.12f, 1),
                          .position = {0, 1.25f, 0.3f},
                          .scale = {0.6f, 0.2f, 0.25f},
                          .name = "Visor"});
    WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                          .color = Color(0.25f, 0.05f, 0.05f, 1),
                          .position = {0, 1.7f, 0},
                          .scale = {0.3f, 0.3f, 0.3f},
                          .euler = {0, 45, 0},
                          .name = "Horn"});
    // A tusked raider on two legs, so it reads as a foe from far above; few pieces, as waves are many.
    const Color dark(0.16f, 0.08f, 0.1f, 1);
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        const std::string name = s == 0 ? "L" : "R";
        WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                              .color = dark,
                              .position = {0.2f * side, 0.2f, 0},
                              .scale = {0.22f, 0.4f, 0.28f},
                              .name = "Leg" + name});
        WorldKit::Mesh(look, {.shape = PrimitiveType::Box,
                              .color = Color(0.9f, 0.85f, 0.75f, 1),
                              .position = {0.28f * side, 1.55f, 0.05f},
                              .scale = {0.1f, 0.4f, 0.1f},
                              .euler = {0, 0, -30 * side},
                              .name = "Tusk" + name});
    }
    return root;
}

GameObject* Shot() {
    GameObject* root = GameObject::CreateTemplate("Shot");
    root->SetTag("Shot");
    WorldKit::Body(root, {.isKinematic = true, .useGravity = false});
    auto* box = WorldKit::Box(root, {.size = {0.35f, 0.35f, 0.35f}, .isTrigger = true});
    auto* shot = root->AddComponent<Kiv_ElectricShot>();
    GameObject* mesh = WorldKit::Object({.name = "Mesh", .parent = root->transform()});
    auto* sprite = mesh->AddComponent<SpriteRenderer>();
    sprite->size = {0.45f, 0.45f};
    sprite->faceCamera = true;
    shot->mesh = mesh;
    shot->col = box;
    // From a pale blue spark at level 1 to white-hot at level 10.
    for (int level = 1; level <= 10; ++level) {
        const float t = static_cast<float>(level - 1) / 9.0f;
        shot->shotColors.push_back(Color::Lerp(Color(0.3f, 0.7f, 1, 1), Color(1, 0.95f, 0.5f, 1), t));
    }
    return root;
}

// Placed from `anchor` of the screen; the text shrinks to its box rather than spill over a
// neighbour.
GameObject* TextTemplate(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
                         float lifetime) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->layer = 5;
    auto* rect = root->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* text = root->AddComponent<Text>("Nice!");
    text->fontSize = fontSize;
    text->bestFit = true;
    text->bold = true;
    text->raycastTarget = false;
    if (lifetime > 0) root->AddComponent<TimedRemoval>()->lifetime = lifetime;
    return root;
}

// A word that floats up and goes, in the band under the HUD.
GameObject* WordTemplate(const std::string& name, Vector2 position, int fontSize, float lifetime) {
    return TextTemplate(name, {0.5f, 1}, position, {520, 130}, fontSize, lifetime);
}
}  // namespace

const Templates::Set& Templates::Get() {
    static Set set;
    static const Engine* builtFor = nullptr;
    // A new engine has a new template store: the old refs read as absent and the set is rebuilt.
    if (builtFor == &Engine::Current() && set.battery) return set;
    builtFor = &Engine::Current();
    set = Set{};
    set.enemyColor = Material::Create("EnemyColor", Color(0.9f, 0.2f, 0.2f, 1));
    set.battery = Battery();
    set.lamp = Lamp();
    set.transformer = Transformer();
    set.enemy = Enemy(set.enemyColor);
    set.shot = Shot();
    // Praise and blame share a band side by side, so they never land on each other; the band lies
    // under the tutorial's hint banner (which takes the one just below the HUD), so the first
    // warning of the tutorial is read and not hidden under a hint.
    // Each is placed clear of panels and towers as it appears (after the queue has sent the
    // older fixed-place words away).
    set.floatingText = WordTemplate("FloatingText", {-265, kFloatingBandY}, 80, 1.0f);
    set.floatingText->AddComponent<ClearPlace>();
    GameObject* expression = WordTemplate("StaticExpression", {265, kFloatingBandY}, 96, 1.2f);
    expression->AddComponent<Animator>()->AddState("ExpStatic_AppearPerfect", 0.6f, false);
    expression->AddComponent<ExpressionQueue>();
    expression->AddComponent<ClearPlace>();
    set.staticExpression = expression;
    GameObject* cash = TextTemplate("CashPopup", {0.5f, 0.5f}, {0, 0}, {300, 90}, 64, 0);
    cash->GetComponent<Text>()->color = Color(0.55f, 1, 0.45f, 1);
    cash->AddComponent<ScreenAnchor>();
    set.cashPopup = cash;
    return set;
}
