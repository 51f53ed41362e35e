#include "content/models/SoldierModels.hpp"

#include <algorithm>
#include <array>

#include "board/Kiv_Part.hpp"
#include "content/models/FramingScale.hpp"
#include "content/models/PartModels.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace {
const Color kDark{0.12f, 0.13f, 0.16f, 1};
const Color kSteel{0.7f, 0.72f, 0.78f, 1};
const Color kGold{1, 0.82f, 0.25f, 1};
const Color kSkin{0.95f, 0.78f, 0.6f, 1};
}  // namespace

GameObject* SoldierModels::Build(Transform* parent, int level) {
    level = std::clamp(level, 1, kLevels);
    // Every soldier of a level looks alike: built once per engine (a new engine's template store
    // leaves the old refs absent), copied for each one fired.
    static std::array<Ref<GameObject>, kLevels> models;
    Ref<GameObject>& model = models[static_cast<std::size_t>(level - 1)];
    if (!model) model = BuildTemplate(level);
    GameObject* soldier = Object::Instantiate(model.get(), parent);
    soldier->name = model->name;
    // A copy woke in its entry state; the trooper starts at a run, as the cannon sends it off.
    if (auto* anim = soldier->GetComponentInChildren<Animator>()) anim->Play("Run", -1, 0.0f);
    return soldier;
}

GameObject* SoldierModels::BuildTemplate(int level) {
    // Half as large again as a person beside a battery would be: seen from the camera high over
    // the lanes, a true-to-scale trooper is a speck in the fight.
    constexpr float kReadableSize = 1.7f;
    const float grow = kReadableSize * (0.85f + 0.06f * static_cast<float>(level - 1));
    GameObject* root = GameObject::CreateTemplate("Soldier");
    root->transform()->SetLocalPosition({0, -1.0f, 0});
    root->transform()->SetLocalScale(Vector3::one() * grow);
    root->AddComponent<FramingScale>();
    GameObject* model = WorldKit::Object({.name = "Model", .parent = root->transform()});
    auto* anim = model->AddComponent<Animator>();
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Run", 0.4f, true);
    GameObject* m = model;
    const Color uniform = PartModels::KindColor(Kiv_PartType::Soldier, level);
    auto mesh = [&](PrimitiveType shape, Color color, Vector3 at, Vector3 scale, const char* name, Vector3 euler = {}) {
        WorldKit::Mesh(m,
                       {.shape = shape, .color = color, .position = at, .scale = scale, .euler = euler, .name = name});
    };
    // Everyone: boots, body, head.
    mesh(PrimitiveType::Box, kDark, {-0.2f, 0.3f, 0}, {0.25f, 0.6f, 0.3f}, "LegL");
    mesh(PrimitiveType::Box, kDark, {0.2f, 0.3f, 0}, {0.25f, 0.6f, 0.3f}, "LegR");
    mesh(PrimitiveType::Capsule, uniform, {0, 1.0f, 0}, {0.75f, 0.5f, 0.55f}, "Body");
    mesh(PrimitiveType::Sphere, kSkin, {0, 1.65f, 0}, {0.45f, 0.45f, 0.45f}, "Head");
    // The gear, one piece more per level.
    if (level >= 2) mesh(PrimitiveType::Sphere, uniform * 0.7f, {0, 1.78f, 0}, {0.52f, 0.3f, 0.52f}, "Helmet");
    if (level >= 3) {
        mesh(PrimitiveType::Sphere, kSteel, {-0.42f, 1.3f, 0}, {0.3f, 0.25f, 0.3f}, "PadL");
        mesh(PrimitiveType::Sphere, kSteel, {0.42f, 1.3f, 0}, {0.3f, 0.25f, 0.3f}, "PadR");
    }
    if (level >= 4) {
        mesh(PrimitiveType::Box, uniform * 0.6f, {0, 1.05f, -0.38f}, {0.5f, 0.6f, 0.25f}, "Pack");
        mesh(PrimitiveType::Cylinder, kGold, {0, 1.42f, -0.38f}, {0.14f, 0.06f, 0.14f}, "PackTerminal");
    }
    if (level >= 5) mesh(PrimitiveType::Box, kDark, {0.5f, 1.0f, 0.35f}, {0.12f, 0.14f, 0.9f}, "Rifle");
    if (level >= 6)
        mesh(PrimitiveType::Box, Color(0.3f, 0.85f, 1, 1), {0, 1.68f, 0.22f}, {0.4f, 0.12f, 0.08f}, "Visor");
    if (level >= 7) {
        mesh(PrimitiveType::Cylinder, kSteel, {0.15f, 1.75f, -0.38f}, {0.04f, 0.35f, 0.04f}, "Antenna");
        mesh(PrimitiveType::Sphere, Color(1, 0.3f, 0.25f, 1), {0.15f, 2.1f, -0.38f}, {0.12f, 0.12f, 0.12f},
             "AntennaTip");
    }
    if (level >= 8)
        mesh(PrimitiveType::Cylinder, kSteel, {-0.5f, 1.0f, 0.2f}, {0.6f, 0.05f, 0.6f}, "Shield", {0, 0, 90});
    if (level >= 9)
        mesh(PrimitiveType::Box, Color(1, 0.35f, 0.2f, 1), {0, 2.0f, -0.05f}, {0.08f, 0.25f, 0.5f}, "Crest");
    if (level >= 10) {
        for (int i = 0; i < 5; ++i) {
            const float x = -0.24f + 0.12f * static_cast<float>(i);
            mesh(PrimitiveType::Box, kGold, {x, 2.12f, 0}, {0.07f, 0.22f, 0.07f}, "CrownSpike");
        }
        mesh(PrimitiveType::Cylinder, kGold, {0, 1.98f, 0}, {0.55f, 0.05f, 0.55f}, "CrownBand");
    }
    return root;
}
