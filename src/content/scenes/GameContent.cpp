/*
 * Lists the scenes as pairs of a name and a build function, numbered by their place, so inserting
 * an entry renumbers those after it.
 */
#include "content/scenes/GameContent.hpp"

#include <string>

#include "content/scenes/BootScene.hpp"
#include "content/scenes/LevelScene.hpp"
#include "content/scenes/TutorialScene.hpp"

std::vector<SceneManager::Entry> GameContent::BuildList() {
    std::vector<SceneManager::Entry> list;
    list.push_back({"Boot", [](Scene&) { BootScene::Build(); }});
    list.push_back({"Tutorial", [](Scene&) { TutorialScene::Build(); }});
    // Each function captures its level by value, since it runs after the loop has ended.
    for (int level = LevelScene::kFirstLevel; level <= LevelScene::kLastLevel; ++level)
        list.push_back({"Level" + std::to_string(level), [level](Scene&) { LevelScene::Build(level); }});
    return list;
}
