#include "content/LevelScene.hpp"

#include <string>

#include "platform/math/Mathf.hpp"

BattleDesc LevelScene::BattleFor(int sceneIndex) {
    switch (Mathf::Clamp(sceneIndex, kFirstLevel, kLastLevel)) {
        case 2:
            return {.areas = {{.towers = {{.x = 1.5f, .hp = 20, .waves = {2, 3}}}}}};
        case 3:
            return {.areas = {{.towers = {{.x = 0, .hp = 20, .waves = {2, 2}}}},
                              {.shift = -0.8f, .towers = {{.x = 3, .hp = 30, .waves = {2, 3}}}}}};
        case 4:
            return {.areas = {{.towers = {{.x = -2, .hp = 20, .waves = {2, 2}}, {.x = 5, .hp = 20, .waves = {2}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 40, .waves = {3, 3}}}}}};
        case 5:
            return {.areas = {{.towers = {{.x = 1.5f, .hp = 20, .waves = {2, 2}}}},
                              {.shift = -0.8f, .towers = {{.x = -2, .hp = 20, .waves = {2, 2}}, {.x = 5, .hp = 20, .waves = {2}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 50, .waves = {3, 3}, .spawnDelay = 2.2f}}}}};
        default:
            return {.areas = {{.towers = {{.x = -2, .hp = 20, .waves = {2, 2}}, {.x = 5, .hp = 20, .waves = {2, 2}}}},
                              {.shift = -0.8f, .towers = {{.x = -1, .hp = 30, .waves = {2, 3}}, {.x = 4, .hp = 30, .waves = {2}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 60, .waves = {3, 4}, .spawnDelay = 2.2f}}}}};
    }
}

PlayableScene::Result LevelScene::Build(int sceneIndex) {
    PlayableScene::Result r = PlayableScene::Build(
        {.battle = BattleFor(sceneIndex),
         .hud = {.title = "VOLTLANE", .hint = "Destroy every tower to win"}});
    PlayableScene::AddHelpers(r);
    return r;
}
