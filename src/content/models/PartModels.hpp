#pragma once
#include <vector>

#include "board/Kiv_Part.hpp"
#include "platform/math/Color.hpp"

class Animator;
class GameObject;
class MeshRenderer;
class Transform;

// The look of every part at every level, built from primitives. A player tells the levels apart
// by silhouette before colour or the "Lvl N" badge: each kind goes through a few shapes (a
// battery from loose cells to a cased pack to a power drum, a lamp from a bulb to a branched lamp,
// a sun and a lighthouse, a transformer from a small core to a finned block, a cabinet and twin
// towers), each level adding a piece that changes the outline; every last level wears a crown.
class PartModels {
public:
    static constexpr int kLevels = 10;
    static constexpr float kFeet = -1.05f;  // a model's underside, under the part's centre

    // How much of the board tile's width a model of `level` spans: most of it at level 1, more after.
    static float FootprintShare(Kiv_PartType type, int level);

    struct LevelModel {
        GameObject* root = nullptr;        // "Lvl_N", active only at its level
        Animator* anim = nullptr;          // on its child "Model": "Idle", "Run"
        std::vector<MeshRenderer*> bulbs;  // lamps only: the renderers that light up
    };

    // The model of `level` (1 … kLevels) under a part template's root.
    static LevelModel Build(Transform* partRoot, Kiv_PartType type, int level);

    static Color KindColor(Kiv_PartType type, int level);
    static Color BulbUnlit();
    static Color BulbLit();
    static Color BulbGlow();  // the light a lit bulb gives off

private:
    static void FitToCell(Transform* partRoot, GameObject* levelRoot, Kiv_PartType type, int level);
};
