/*
 * Describes the battle for a scene index and builds the playable scene around it. BattleFor picks
 * the areas, towers and waves from a fixed table, and Build passes them on with the title and hint
 * text.
 */
#include "content/LevelScene.hpp"

#include <string>

#include "platform/math/Mathf.hpp"

BattleDesc LevelScene::BattleFor(int sceneIndex) {
    // Base health per tower before the level's multiplier; a level-L soldier takes 10 × L.
    switch (Mathf::Clamp(sceneIndex, kFirstLevel, kLastLevel)) {
        // By the figure above, 60 health equals six level-1 soldiers or two of level 3, before the
        // multiplier.
        case 2:
            return {.areas = {{.towers = {{.x = 1.5f, .hp = 60, .waves = {1, 2}, .spawnDelay = 3}}}}};
        case 3:
            // Towers that name no `spawnDelay` keep the default of their type.
            return {.areas = {{.towers = {{.x = 0, .hp = 100, .waves = {2, 2}}}},
                              {.shift = -0.8f, .towers = {{.x = 3, .hp = 150, .waves = {2, 3}}}}}};
        case 4:
            return {.areas = {{.towers = {{.x = -2, .hp = 100, .waves = {2, 2}}, {.x = 5, .hp = 100, .waves = {2}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 200, .waves = {3, 3}}}}}};
        case 5:
            return {.areas = {{.towers = {{.x = 1.5f, .hp = 100, .waves = {2, 2}}}},
                              {.shift = -0.8f, .towers = {{.x = -2, .hp = 100, .waves = {2, 2}}, {.x = 5, .hp = 100, .waves = {2}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 250, .waves = {3, 3}, .spawnDelay = 2.2f}}}}};
        default:
            // Five towers over three areas: 200, 300 and 300 base health, 800 in all.
            return {.areas = {{.towers = {{.x = -2, .hp = 100, .waves = {1, 2}, .spawnDelay = 3}, {.x = 5, .hp = 100, .waves = {1, 1}, .spawnDelay = 3}}},
                              {.shift = -0.8f, .towers = {{.x = -1, .hp = 150, .waves = {2, 2}}, {.x = 4, .hp = 150, .waves = {1}}}},
                              {.shift = 0.8f, .towers = {{.x = 1.5f, .hp = 300, .waves = {2, 3}}}}}};
    }
}

PlayableScene::Result LevelScene::Build(int sceneIndex) {
    PlayableScene::Result r = PlayableScene::Build(
        {.battle = BattleFor(sceneIndex),
         .hud = {.title = "VOLTLANE", .hint = "Destroy every tower to win"}});
    // Takes the finished result, so it has to follow the build.
    PlayableScene::AddHelpers(r);
    return r;
}
