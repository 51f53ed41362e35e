#pragma once
#include <vector>

#include "platform/scenes/SceneManager.hpp"

class Scene;

// A small scene of the engine's own, run when the build carries no game scenes: a few named
// objects and one behaviour with a timed routine, enough for the hosts and the driver to work on.
class EngineTestScene {
public:
    static void Build(Scene& scene);
    static std::vector<SceneManager::Entry> BuildList();
};
