#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Marks the boot scene: its presence beside the GameController tells the controller not to run
// the progress load there, and it jumps to the last level scene entered.
class LevelLoader : public MonoBehaviour {
public:
    LevelLoader() = default;
    LevelLoader(const LevelLoader&) = default;

    void LoadLevel();
};
