/*
 * Builds the visible model of one part level from primitive meshes: a level root, a Model child
 * carrying the Animator, and under that the shapes of the part's kind. Cells, rays or fins are
 * repeated once per level, so the level can be counted on the model, while size and colour shift
 * gradually with Tier. The lamp also hands back its bulb, so that the caller can recolour it
 * later.
 */
#include "content/PartModels.hpp"

#include <cmath>
#include <string>

#include "content/WorldKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

namespace {
constexpr float kTau = 6.2831853f;

// Maps levels 1 to 10 onto 0 to 1: level 1 gives 0, level 4 gives 0.33, level 10 gives 1. Nothing
// is clamped here, so a level outside that range gives a value outside 0 to 1.
float Tier(int level) { return static_cast<float>(level - 1) / 9.0f; }

// Evenly round a circle, starting at the front.
Vector3 OnCircle(int i, int count, float radius, float height) {
    // Index 0 has angle 0 and lands at +z, the front; with four pieces, index 1 lands at +x.
    // `count` must not be 0, which holds for loops that run while i < count.
    const float a = kTau * static_cast<float>(i) / static_cast<float>(count);
    return {radius * std::sin(a), height, radius * std::cos(a)};
}

void Battery(GameObject* model, int level) {
    const Color body = PartModels::KindColor(Kiv_PartType::Soldier, level);
    const float grow = 1.0f + 0.25f * Tier(level);
    WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = Color(0.18f, 0.2f, 0.22f, 1),
                           .position = {0, -1.05f, 0}, .scale = {1.7f * grow, 0.05f, 1.7f * grow}, .name = "Plate"});
    // One cell in the middle for level 1; a ring of `level` cells from level 2 on.
    const float radius = level == 1 ? 0.0f : 0.28f + 0.045f * static_cast<float>(level);
    // Cells shrink as the ring fills: level 2 works out at 0.96 and is capped to 0.62, level 4
    // gives 0.56 and level 10 gives 0.32. The lower bound of 0.3 matters only above level 10.
    const float cell = level == 1 ? 0.7f : Mathf::Clamp(1.6f / static_cast<float>(level) + 0.16f, 0.3f, 0.62f);
    for (int i = 0; i < level; ++i) {
        const Vector3 at = OnCircle(i, level, radius, -0.55f);
        WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = body, .position = at,
                               .scale = {cell, 0.45f * grow, cell}, .name = "Cell_" + std::to_string(i)});
        // The offset scales with `grow` as the cell's height does, so the terminal keeps its place
        // at the top of the cell at every level.
        WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = Color(0.85f, 0.85f, 0.8f, 1),
                               .position = at + Vector3{0, 0.5f * grow, 0}, .scale = {cell * 0.4f, 0.06f, cell * 0.4f},
                               .name = "Terminal_" + std::to_string(i)});
    }
}

void Lamp(GameObject* model, int level, PartModels::LevelModel& out) {
    const Color metal = PartModels::KindColor(Kiv_PartType::Lamp, level);
    const float grow = 1.0f + 0.3f * Tier(level);
    WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = metal, .position = {0, -0.85f, 0},
                           .scale = {0.8f, 0.2f, 0.8f}, .name = "Base"});
    // The bulb starts unlit and is the one mesh whose handle is kept in the result.
    out.bulbs.push_back(WorldKit::Mesh(model, {.shape = PrimitiveType::Sphere, .color = PartModels::BulbUnlit(),
                                               .position = {0, -0.1f, 0}, .scale = Vector3::one() * (0.8f * grow),
                                               .name = "Bulb"}));
    for (int i = 0; i < level; ++i) {
        // The ring widens with the bulb, from 0.75 at level 1 to 0.915 at level 10, so the growing
        // bulb does not swallow the rays.
        const Vector3 at = OnCircle(i, level, 0.55f * grow + 0.2f, -0.1f);
        // The same fraction of a turn as in OnCircle, in degrees, so that each ray turns along
        // with its place on the ring.
        const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(level);
        WorldKit::Mesh(model, {.shape = PrimitiveType::Box, .color = metal, .position = at, .scale = {0.12f, 0.12f, 0.45f},
                               .euler = {0, yaw, 0}, .name = "Ray_" + std::to_string(i)});
    }
}

void Transformer(GameObject* model, int level) {
    const Color core = PartModels::KindColor(Kiv_PartType::Transformer, level);
    const float grow = 1.0f + 0.2f * Tier(level);
    WorldKit::Mesh(model, {.shape = PrimitiveType::Box, .color = core, .position = {0, -0.5f, 0},
                           .scale = {1.0f * grow, 0.9f, 0.8f * grow}, .name = "Core"});
    WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = Color(0.9f, 0.6f, 0.2f, 1),
                           .position = {-0.3f, 0.05f, 0}, .scale = {0.22f, 0.12f, 0.22f}, .name = "CoilA"});
    WorldKit::Mesh(model, {.shape = PrimitiveType::Cylinder, .color = Color(0.9f, 0.6f, 0.2f, 1),
                           .position = {0.3f, 0.05f, 0}, .scale = {0.22f, 0.12f, 0.22f}, .name = "CoilB"});
    // Fins along the front and the back, as many as the level.
    for (int i = 0; i < level; ++i) {
        // Rounded up, so an odd level puts the extra fin in front: level 5 gives 3 per side, with
        // fins 0 to 2 in front and 3 and 4 at the back in slots 0 and 1.
        const int perSide = (level + 1) / 2;
        const int slot = i % perSide;
        const float side = i < perSide ? 1.0f : -1.0f;
        const float span = 0.9f * grow;
        // Levels 1 and 2 have one fin per side, which is centred; the spread formula would divide
        // by zero. With three per side the fins sit at the left end, the middle and the right end
        // of `span`.
        const float x = perSide == 1 ? 0.0f : -span / 2 + span * static_cast<float>(slot) / static_cast<float>(perSide - 1);
        // Darkening by 0.7 also scales alpha, and the added 0.3 brings it back to 1.
        WorldKit::Mesh(model, {.shape = PrimitiveType::Box, .color = core * 0.7f + Color(0.1f, 0.1f, 0.1f, 0.3f),
                               .position = {x, -0.5f, side * (0.45f * grow + 0.12f)}, .scale = {0.08f, 0.7f, 0.25f},
                               .name = "Fin_" + std::to_string(i)});
    }
}
}  // namespace

// Each kind blends from its level-1 colour to its level-10 colour.
Color PartModels::KindColor(Kiv_PartType type, int level) {
    const float t = Tier(level);
    switch (type) {
        case Kiv_PartType::Soldier: return Color::Lerp(Color(0.25f, 0.75f, 0.35f, 1), Color(0.3f, 0.95f, 0.95f, 1), t);
        case Kiv_PartType::Lamp: return Color::Lerp(Color(0.75f, 0.6f, 0.3f, 1), Color(0.95f, 0.85f, 0.6f, 1), t);
        case Kiv_PartType::Transformer: return Color::Lerp(Color(0.45f, 0.3f, 0.8f, 1), Color(0.9f, 0.35f, 0.7f, 1), t);
    }
    // Reached only by a value that is none of the three kinds.
    return Color::white();
}

Color PartModels::BulbUnlit() { return Color(0.35f, 0.33f, 0.28f, 1); }
Color PartModels::BulbLit() { return Color(1.0f, 0.95f, 0.45f, 1); }

PartModels::LevelModel PartModels::Build(Transform* partRoot, Kiv_PartType type, int level) {
    LevelModel out;
    // Only level 1 starts active; models built for other levels stay hidden until something
    // activates them.
    out.root = WorldKit::Object({.name = "Lvl_" + std::to_string(level), .parent = partRoot, .active = level == 1});
    GameObject* model = WorldKit::Object({.name = "Model", .parent = out.root->transform()});
    out.anim = model->AddComponent<Animator>();
    out.anim->AddState("Idle", 1.0f, true);
    out.anim->AddState("Run", 0.4f, true);
    // A value outside the three kinds leaves the model empty, though its root and Animator still
    // exist.
    switch (type) {
        case Kiv_PartType::Soldier: Battery(model, level); break;
        case Kiv_PartType::Lamp: Lamp(model, level, out); break;
        case Kiv_PartType::Transformer: Transformer(model, level); break;
    }
    return out;
}
