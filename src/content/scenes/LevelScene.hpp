#pragma once
#include "content/scenes/PlayableScene.hpp"

class Scene;

// The level scenes, 2 and up: each grows in areas, towers and waves. The level number the
// towers scale with is the progress's count of levels reached, so after the last scene wraps
// back to 2 the same scenes come back harder.
class LevelScene {
public:
    static constexpr int kFirstLevel = 2;
    static constexpr int kLastLevel = 6;

    // Level 1 is the first level after the tutorial; each level number shapes its scene's battle.
    static BattleDesc BattleFor(int sceneIndex, int level = 1);
    static int StoredLevelNumber();
    static PlayableScene::Result Build(int sceneIndex);
};
