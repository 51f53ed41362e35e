#pragma once
#include <vector>

#include "board/Kiv_Part.hpp"
#include "platform/math/Color.hpp"

class Animator;
class GameObject;
class MeshRenderer;
class Transform;

// The look of every part at every level, built from primitives. A player tells the levels apart
// by shape as well as by the "Lvl N" badge: a battery is a pack of N cells, a lamp a bulb with
// N rays, a transformer a core with N fins; the higher tiers also grow and brighten.
class PartModels {
public:
    static constexpr int kLevels = 10;

    struct LevelModel {
        GameObject* root = nullptr;           // "Lvl_N", active only at its level
        Animator* anim = nullptr;             // on its child "Model": "Idle", "Run"
        std::vector<MeshRenderer*> bulbs;     // lamps only: the renderers that light up
    };

    // The model of `level` (1 … kLevels) under a part template's root.
    static LevelModel Build(Transform* partRoot, Kiv_PartType type, int level);

    static Color KindColor(Kiv_PartType type, int level);
    static Color BulbUnlit();
    static Color BulbLit();
};
