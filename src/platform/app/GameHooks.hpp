#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scenes/SceneManager.hpp"

class Engine;
struct HostOptions;

// Where the game's content plugs into the program without the engine knowing the game's folders:
// main fills one in and hands it to VoltlaneMain, which runs the hosts with it.
struct GameHooks {
    using BuildList = std::function<std::vector<SceneManager::Entry>()>;
    // `endRun` is set when the run is a demonstration that ends with the player's last level;
    // without it the player plays on until the host stops.
    using AutoPlayer = std::function<void(Engine&, std::function<void()> endRun)>;
    using WindowHost = std::function<int(Engine&, const HostOptions&)>;
    using WindowCheck = std::function<std::string()>;
    // Takes the game's save point, as the quit takes it, if what a reload would bring back has
    // changed since the last one; says whether it saved.
    using SavePoint = std::function<bool()>;

    BuildList buildList;    // none: the engine's own test scene
    AutoPlayer autoPlayer;  // none: --autoplay does nothing
    WindowHost windowHost;  // none in a build without a window: every run is headless
    // Why no window can open, asked before anything is touched; empty: it can. None: not asked.
    WindowCheck windowCheck;
    // For a host whose window can go without a word (a page reloaded or closed sends nothing
    // the game can still save in): called between frames during play. None: not called.
    SavePoint saveIfChanged;
};
