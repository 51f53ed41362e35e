#pragma once
#include <functional>
#include <vector>

#include "platform/scenes/SceneManager.hpp"

class Engine;
struct HostOptions;

// Where the game's content plugs into the program without the engine knowing the game's folders:
// main registers the content before the hosts run.
class GameHooks {
public:
    using BuildList = std::function<std::vector<SceneManager::Entry>()>;
    // `endRun` is set when the run is a demonstration that ends with the player's last level;
    // without it the player plays on until the host stops.
    using AutoPlayer = std::function<void(Engine&, std::function<void()> endRun)>;
    using WindowHost = std::function<int(Engine&, const HostOptions&)>;

    static void SetBuildList(BuildList buildList);
    static void SetAutoPlayer(AutoPlayer installer);
    static void SetWindowHost(WindowHost host);

    static const BuildList& buildList();
    static const AutoPlayer& autoPlayer();
    static const WindowHost& windowHost();

    // Back to an empty registry (tests).
    static void Clear();
};
