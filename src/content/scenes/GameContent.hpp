#pragma once
#include <vector>

#include "platform/scenes/SceneManager.hpp"

// The game's build list: 0 boot, 1 tutorial, 2 … 6 the levels.
class GameContent {
public:
    static std::vector<SceneManager::Entry> BuildList();
};
