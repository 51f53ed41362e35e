#include "content/models/PartModels.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kFloor = PartModels::kFeet;
constexpr float kMaxHeight = 1.7f;  // the tallest a fitted model stands

const Color kPlate{0.18f, 0.2f, 0.22f, 1};
const Color kSilver{0.85f, 0.85f, 0.8f, 1};
const Color kGold{1, 0.8f, 0.25f, 1};
const Color kCopper{0.9f, 0.55f, 0.2f, 1};
const Color kPorcelain{0.92f, 0.92f, 0.88f, 1};

float Tier(int level) { return static_cast<float>(level - 1) / 9.0f; }

// Darker or lighter, always opaque: a see-through piece would be drawn in the blended pass.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// Evenly round a circle, starting at the front.
Vector3 OnCircle(int i, int count, float radius, float height, float turn = 0) {
    const float a = kTau * (static_cast<float>(i) + turn) / static_cast<float>(count);
    return {radius * std::sin(a), height, radius * std::cos(a)};
}

float Yaw(int i, int count, float turn = 0) {
    return 360.0f * (static_cast<float>(i) + turn) / static_cast<float>(count);
}

// The pieces of one level model; each call adds one primitive child to the model.
struct Pieces {
    GameObject* model;
    int count = 0;

    MeshRenderer* operator()(PrimitiveType shape, Color color, Vector3 at, Vector3 scale, const std::string& name,
                             Vector3 euler = {}) {
        ++count;
        return WorldKit::Mesh(
            model, {.shape = shape, .color = color, .position = at, .scale = scale, .euler = euler, .name = name});
    }
    // A glowing piece: its own colour whatever the light, so the top levels shine on the board.
    MeshRenderer* Glow(PrimitiveType shape, Color color, Vector3 at, Vector3 scale, const std::string& name) {
        MeshRenderer* renderer = (*this)(shape, color, at, scale, name);
        renderer->material()->SetColor(Material::kEmission, Shade(color, 0.8f));
        return renderer;
    }
    // A crown of gold spikes on a band: the mark of the last level of every kind.
    void Crown(float height, float radius) {
        (*this)(PrimitiveType::Cylinder, kGold, {0, height, 0}, {radius * 2, 0.04f, radius * 2}, "CrownBand");
        for (int i = 0; i < 6; ++i)
            (*this)(PrimitiveType::Box, kGold, OnCircle(i, 6, radius * 0.85f, height + 0.12f), {0.09f, 0.24f, 0.09f},
                    "CrownSpike_" + std::to_string(i), {0, Yaw(i, 6), 0});
    }
    // A zigzag bolt standing on a top: the battery's sign of power from level 5.
    void Bolt(Vector3 at, float size) {
        (*this)(PrimitiveType::Box, kGold, at + Vector3{-0.06f, 0.14f, 0} * size, Vector3{0.1f, 0.32f, 0.06f} * size,
                "BoltUpper", {0, 0, -28});
        (*this)(PrimitiveType::Box, kGold, at + Vector3{0.06f, -0.1f, 0} * size, Vector3{0.1f, 0.32f, 0.06f} * size,
                "BoltLower", {0, 0, -28});
    }
};

// A cell: a round body with a silver terminal on top. Height is the body's full height.
void Cell(Pieces& add, Color body, Vector3 foot, float width, float height, const std::string& name) {
    add(PrimitiveType::Cylinder, body, foot + Vector3{0, height / 2, 0}, {width, height / 2, width}, name);
    add(PrimitiveType::Cylinder, kSilver, foot + Vector3{0, height + 0.04f, 0}, {width * 0.4f, 0.05f, width * 0.4f},
        name + "Terminal");
    // A dark band low on the cell, as on a real battery's wrapper.
    add(PrimitiveType::Cylinder, Shade(body, 0.45f), foot + Vector3{0, height * 0.22f, 0},
        {width * 1.02f, height * 0.08f, width * 1.02f}, name + "Band");
}

// Levels 1–3 single cells side by side, 4–5 a cased pack, 6–10 a big power drum that gains
// satellite cells, rings, a spire and a crown.
void Battery(Pieces& add, int level) {
    const Color body = PartModels::KindColor(Kiv_PartType::Soldier, level);
    if (level <= 3) {
        const float height = 0.5f + 0.12f * static_cast<float>(level);
        const float gap = 0.5f;
        for (int i = 0; i < level; ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(level - 1) / 2) * gap;
            Cell(add, body, {x, kFloor, 0}, 0.45f, height, "Cell_" + std::to_string(i));
        }
        if (level == 3)
            add(PrimitiveType::Box, Shade(body, 0.5f), {0, kFloor + height * 0.6f, 0}, {1.45f, 0.12f, 0.5f}, "Strap");
        return;
    }
    if (level <= 5) {
        add(PrimitiveType::Box, kPlate, {0, kFloor + 0.2f, 0}, {1.25f, 0.4f, 1.25f}, "Case");
        for (int i = 0; i < 4; ++i) {
            const Vector3 at = OnCircle(i, 4, 0.36f, kFloor + 0.35f, 0.5f);
            Cell(add, body, at, 0.42f, 0.55f, "Cell_" + std::to_string(i));
        }
        if (level == 5) add.Bolt({0, kFloor + 1.2f, 0}, 1.3f);
        return;
    }
    const float drumHeight = level >= 8 ? 1.35f : 1.05f;
    const float drumWidth = 0.9f + 0.04f * static_cast<float>(level - 6);
    add(PrimitiveType::Cylinder, kPlate, {0, kFloor + 0.04f, 0}, {1.6f, 0.04f, 1.6f}, "Plate");
    Cell(add, body, {0, kFloor, 0}, drumWidth, drumHeight, "Drum");
    add.Bolt({0, kFloor + drumHeight * 0.55f, drumWidth / 2 + 0.02f}, 1.6f);
    if (level >= 7) {
        const int satellites = level >= 8 ? 8 : 4;
        for (int i = 0; i < satellites; ++i)
            // Plain cylinders: every piece is copied with each fired soldier, and these are many.
            add(PrimitiveType::Cylinder, Shade(body, 0.85f), OnCircle(i, satellites, 0.7f, kFloor + 0.22f, 0.5f),
                {0.28f, 0.22f, 0.28f}, "Satellite_" + std::to_string(i));
    }
    if (level >= 8)
        for (int i = 0; i < 2; ++i)
            add(PrimitiveType::Cylinder, kSilver, {0, kFloor + drumHeight * (0.5f + 0.25f * static_cast<float>(i)), 0},
                {drumWidth * 1.06f, 0.035f, drumWidth * 1.06f}, "CoolingRing_" + std::to_string(i));
    if (level >= 9) {
        // Conductors across the drum's top, a cross a player sees from above.
        for (int i = 0; i < 2; ++i)
            add(PrimitiveType::Box, kGold, {0, kFloor + drumHeight + 0.06f, 0}, {drumWidth * 1.1f, 0.08f, 0.14f},
                "Conductor_" + std::to_string(i), {0, 45.0f + 90.0f * static_cast<float>(i), 0});
        add(PrimitiveType::Cylinder, kSilver, {0, kFloor + drumHeight + 0.3f, 0}, {0.08f, 0.25f, 0.08f}, "Spire");
        add.Glow(PrimitiveType::Sphere, Color(0.6f, 1, 0.95f, 1), {0, kFloor + drumHeight + 0.6f, 0},
                 Vector3::one() * 0.28f, "SpireOrb");
    }
    if (level >= 10) add.Crown(kFloor + drumHeight + 0.1f, 0.42f);
}

// Levels 1–3 a single bulb that rises on a post and gains a cage, 4–5 a branched lamp with more
// bulbs, 6–7 a sun with rays, 8–9 a lighthouse, 10 a crowned chandelier.
void Lamp(Pieces& add, int level, PartModels::LevelModel& out) {
    const Color metal = PartModels::KindColor(Kiv_PartType::Lamp, level);
    auto bulb = [&](Vector3 at, float size, const std::string& name) {
        out.bulbs.push_back(add(PrimitiveType::Sphere, PartModels::BulbUnlit(), at, Vector3::one() * size, name));
    };
    auto base = [&](float width) {
        add(PrimitiveType::Cylinder, Shade(metal, 0.8f), {0, kFloor + 0.1f, 0}, {width, 0.1f, width}, "Base");
    };
    auto post = [&](float top) {
        add(PrimitiveType::Cylinder, metal, {0, (kFloor + top) / 2, 0}, {0.14f, (top - kFloor) / 2, 0.14f}, "Post");
    };
    if (level <= 3) {
        const float top = level == 1 ? kFloor + 0.35f : kFloor + 0.85f;
        base(level == 1 ? 0.8f : 0.6f);
        if (level >= 2) {
            post(top);
            // A reflector dish under the bulb: the outline grows where the post cannot be seen.
            add(PrimitiveType::Cylinder, Shade(metal, 0.7f), {0, top, 0}, {1.05f, 0.04f, 1.05f}, "Dish");
        }
        bulb({0, top + 0.3f, 0}, 0.7f, "Bulb");
        if (level == 3) {
            for (int i = 0; i < 4; ++i)
                add(PrimitiveType::Box, metal, OnCircle(i, 4, 0.42f, top + 0.35f, 0.5f), {0.12f, 0.8f, 0.12f},
                    "CageBar_" + std::to_string(i));
            for (int i = 0; i < 2; ++i)
                add(PrimitiveType::Box, metal, {0, top + 0.72f, 0}, {0.12f, 0.06f, 0.95f},
                    "CageHoop_" + std::to_string(i), {0, 45.0f + 90.0f * static_cast<float>(i), 0});
        }
        return;
    }
    if (level <= 5) {
        const float arm = kFloor + 0.95f;
        base(0.6f);
        post(arm);
        add(PrimitiveType::Box, metal, {0, arm, 0}, {1.35f, 0.1f, 0.1f}, "Arm");
        bulb({-0.62f, arm + 0.25f, 0}, 0.45f, "BulbLeft");
        bulb({0.62f, arm + 0.25f, 0}, 0.45f, "BulbRight");
        if (level == 5) {
            add(PrimitiveType::Cylinder, metal, {0, arm + 0.25f, 0}, {0.1f, 0.25f, 0.1f}, "Stem");
            bulb({0, arm + 0.7f, 0}, 0.55f, "Bulb");
        }
        return;
    }
    if (level <= 7) {
        const float centre = level == 6 ? kFloor + 0.8f : kFloor + 1.05f;
        const int rays = level == 6 ? 4 : 8;
        base(0.75f);
        post(centre - 0.4f);
        bulb({0, centre, 0}, 0.85f, "Bulb");
        // Rays lie flat round the bulb, a star from the camera high above the board.
        for (int i = 0; i < rays; ++i)
            add(PrimitiveType::Box, metal, OnCircle(i, rays, 0.68f, centre), {0.12f, 0.12f, level == 6 ? 0.4f : 0.3f},
                "Ray_" + std::to_string(i), {0, Yaw(i, rays), 0});
        return;
    }
    // A lighthouse: a striped tower with a lantern on top.
    const float top = kFloor + 1.1f;
    base(1.0f);
    for (int i = 0; i < 3; ++i) {
        const float y0 = kFloor + 0.2f + 0.3f * static_cast<float>(i);
        const float width = 0.7f - 0.1f * static_cast<float>(i);
        add(PrimitiveType::Cylinder, i % 2 == 0 ? Color(0.9f, 0.25f, 0.2f, 1) : kPorcelain, {0, y0 + 0.15f, 0},
            {width, 0.15f, width}, "Stripe_" + std::to_string(i));
    }
    add(PrimitiveType::Cylinder, metal, {0, top, 0}, {0.7f, 0.05f, 0.7f}, "Gallery");
    bulb({0, top + 0.35f, 0}, 0.6f, "Bulb");
    add(PrimitiveType::Sphere, metal, {0, top + 0.7f, 0}, {0.5f, 0.25f, 0.5f}, "Roof");
    if (level >= 9)
        for (int i = 0; i < 2; ++i)
            add(PrimitiveType::Box, metal, {(i == 0 ? -1.0f : 1.0f) * 0.62f, top + 0.35f, 0}, {0.5f, 0.08f, 0.08f},
                "Beam_" + std::to_string(i));
    if (level >= 10) {
        for (int i = 0; i < 2; ++i)
            bulb({(i == 0 ? -1.0f : 1.0f) * 0.72f, kFloor + 0.45f, 0.1f}, 0.35f, "FootBulb_" + std::to_string(i));
        add.Crown(top + 0.85f, 0.3f);
    }
}

// Levels 1–3 a small core that gains coils and insulators, 4–5 a finned block, 6–7 a tall
// cabinet with stacked coils, 8–10 twin towers joined by a bridge, the last crowned.
void Transformer(Pieces& add, int level) {
    const Color core = PartModels::KindColor(Kiv_PartType::Transformer, level);
    const Color fin = Shade(core, 0.65f);
    auto coil = [&](Vector3 at, float size, const std::string& name) {
        add(PrimitiveType::Cylinder, kCopper, at, {size, size * 0.55f, size}, name);
    };
    auto insulator = [&](Vector3 at, const std::string& name) {
        add(PrimitiveType::Cylinder, kPorcelain, at + Vector3{0, 0.12f, 0}, {0.12f, 0.12f, 0.12f}, name);
        add(PrimitiveType::Cylinder, kPorcelain, at + Vector3{0, 0.12f, 0}, {0.22f, 0.02f, 0.22f}, name + "Disc");
    };
    if (level <= 3) {
        const float height = 0.7f;
        add(PrimitiveType::Box, core, {0, kFloor + height / 2, 0}, {0.9f, height, 0.7f}, "Core");
        const int coils = level == 1 ? 1 : 2;
        for (int i = 0; i < coils; ++i) {
            const float x = coils == 1 ? 0.0f : (i == 0 ? -0.28f : 0.28f);
            coil({x, kFloor + height + 0.12f, 0}, 0.3f, "Coil_" + std::to_string(i));
            if (level == 3) insulator({x, kFloor + height + 0.25f, 0}, "Insulator_" + std::to_string(i));
        }
        return;
    }
    if (level <= 5) {
        const float height = 0.8f;
        add(PrimitiveType::Box, core, {0, kFloor + height / 2, 0}, {1.1f, height, 0.8f}, "Core");
        for (int i = 0; i < 3; ++i) {
            const float x = -0.36f + 0.36f * static_cast<float>(i);
            coil({x, kFloor + height + 0.1f, 0}, 0.26f, "Coil_" + std::to_string(i));
            insulator({x, kFloor + height + 0.22f, 0}, "Insulator_" + std::to_string(i));
        }
        const int sides = level == 4 ? 1 : 2;
        for (int s = 0; s < sides; ++s)
            for (int i = 0; i < 5; ++i) {
                const float x = -0.44f + 0.22f * static_cast<float>(i);
                add(PrimitiveType::Box, fin, {x, kFloor + 0.4f, (s == 0 ? 1.0f : -1.0f) * 0.48f}, {0.07f, 0.65f, 0.18f},
                    "Fin_" + std::to_string(s * 5 + i));
            }
        if (level == 5)
            for (int s = 0; s < 2; ++s)
                add(PrimitiveType::Box, fin, {(s == 0 ? -1.0f : 1.0f) * 0.62f, kFloor + 0.4f, 0}, {0.16f, 0.65f, 0.5f},
                    "Radiator_" + std::to_string(s));
        return;
    }
    if (level <= 7) {
        const float height = 1.35f;
        add(PrimitiveType::Box, core, {0, kFloor + height / 2, 0}, {0.8f, height, 0.7f}, "Cabinet");
        add(PrimitiveType::Box, fin, {0, kFloor + height + 0.04f, 0}, {0.95f, 0.08f, 0.85f}, "Roof");
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 2; ++i)
                coil({(s == 0 ? -1.0f : 1.0f) * 0.52f, kFloor + 0.3f + 0.45f * static_cast<float>(i), 0}, 0.3f,
                     "Coil_" + std::to_string(s * 2 + i));
        insulator({0, kFloor + height + 0.08f, 0}, "Insulator");
        if (level == 7)
            for (int s = 0; s < 2; ++s)
                for (int i = 0; i < 4; ++i)
                    add(PrimitiveType::Box, fin,
                        {-0.3f + 0.2f * static_cast<float>(i), kFloor + 0.6f, (s == 0 ? 1.0f : -1.0f) * 0.43f},
                        {0.07f, 0.9f, 0.18f}, "Fin_" + std::to_string(s * 4 + i));
        if (level == 7)
            for (int i = 0; i < 2; ++i) {
                const float x = i == 0 ? -0.28f : 0.28f;
                add(PrimitiveType::Cylinder, kSilver, {x, kFloor + height + 0.35f, 0}, {0.05f, 0.3f, 0.05f},
                    "Rod_" + std::to_string(i));
                add(PrimitiveType::Sphere, kSilver, {x, kFloor + height + 0.68f, 0}, Vector3::one() * 0.14f,
                    "RodTip_" + std::to_string(i));
            }
        return;
    }
    // Twin towers joined by a bridge; the energy between them glows from level 9.
    const float height = 1.2f + 0.1f * static_cast<float>(level - 8);
    for (int s = 0; s < 2; ++s) {
        const float x = (s == 0 ? -1.0f : 1.0f) * 0.42f;
        const std::string side = s == 0 ? "Left" : "Right";
        add(PrimitiveType::Box, core, {x, kFloor + height / 2, 0}, {0.42f, height, 0.6f}, "Tower" + side);
        coil({x, kFloor + 0.35f, 0.32f}, 0.28f, "Coil" + side);
        insulator({x, kFloor + height, 0}, "Insulator" + side);
    }
    add(PrimitiveType::Box, fin, {0, kFloor + height * 0.7f, 0}, {0.5f, 0.14f, 0.3f}, "Bridge");
    if (level >= 9)
        add.Glow(PrimitiveType::Sphere, Color(1, 0.55f, 1, 1), {0, kFloor + height * 0.7f + 0.3f, 0},
                 Vector3::one() * 0.34f, "Arc");
    if (level >= 10) add.Crown(kFloor + height + 0.35f, 0.3f);
}
}  // namespace

Color PartModels::KindColor(Kiv_PartType type, int level) {
    const float t = Tier(level);
    switch (type) {
        case Kiv_PartType::Soldier: return Color::Lerp(Color(0.25f, 0.75f, 0.35f, 1), Color(0.3f, 0.95f, 0.95f, 1), t);
        case Kiv_PartType::Lamp: return Color::Lerp(Color(0.75f, 0.6f, 0.3f, 1), Color(0.95f, 0.85f, 0.6f, 1), t);
        case Kiv_PartType::Transformer: return Color::Lerp(Color(0.45f, 0.3f, 0.8f, 1), Color(0.9f, 0.35f, 0.7f, 1), t);
    }
    return Color::white();
}

Color PartModels::BulbUnlit() { return Color(0.35f, 0.33f, 0.28f, 1); }
Color PartModels::BulbLit() { return Color(1.0f, 0.95f, 0.45f, 1); }
Color PartModels::BulbGlow() { return Color(0.8f, 0.7f, 0.25f, 1); }

PartModels::LevelModel PartModels::Build(Transform* partRoot, Kiv_PartType type, int level) {
    LevelModel out;
    out.root = WorldKit::Object({.name = "Lvl_" + std::to_string(level), .parent = partRoot, .active = level == 1});
    GameObject* model = WorldKit::Object({.name = "Model", .parent = out.root->transform()});
    out.anim = model->AddComponent<Animator>();
    out.anim->AddState("Idle", 1.0f, true);
    out.anim->AddState("Run", 0.4f, true);
    Pieces add{model};
    switch (type) {
        case Kiv_PartType::Soldier: Battery(add, level); break;
        case Kiv_PartType::Lamp: Lamp(add, level, out); break;
        case Kiv_PartType::Transformer: Transformer(add, level); break;
    }
    FitToCell(partRoot, out.root, type, level);
    return out;
}

float PartModels::FootprintShare(Kiv_PartType type, int level) {
    // A lamp starts a little smaller: it stands tall, and the first lamp socket sits at the
    // screen's right edge, where a tall model leans out of sight.
    if (type == Kiv_PartType::Lamp) return 0.5f + 0.34f * Tier(level);
    return 0.7f + 0.18f * Tier(level);
}

// The pieces are shaped at their own sizes; seen from the camera high above, a single cell of a
// level-1 battery would be a speck in its cell. The whole model grows (or shrinks) about its feet
// to a footprint that is a share of the cell, larger with each level, centred on the part.
void PartModels::FitToCell(Transform* partRoot, GameObject* levelRoot, Kiv_PartType type, int level) {
    std::vector<MeshRenderer*> pieces = levelRoot->GetComponentsInChildren<MeshRenderer>(true);
    if (pieces.empty()) return;
    Bounds all = pieces.front()->bounds();
    for (const MeshRenderer* r : pieces) all.Encapsulate(r->bounds());
    const Vector3 centre = all.center - partRoot->position();
    const float across = std::max(all.size().x, all.size().z);
    if (across <= 0) return;
    // No taller than this, though: the camera sees the circuits at the screen's edges from the
    // side, and a tall model there leans off the screen.
    const float scale = std::min(FootprintShare(type, level) * SceneLayout::kCellSize / across,
                                 kMaxHeight / all.size().y);
    levelRoot->transform()->SetLocalScale(Vector3::one() * scale);
    levelRoot->transform()->SetLocalPosition({-centre.x * scale, kFloor * (1 - scale), -centre.z * scale});
}
