/*
 * Keeps three callbacks in one process-wide registry, which the setters overwrite and the getters
 * expose by reference. A callback that was never set is an empty std::function, so callers test it
 * before calling it.
 */
#include "platform/app/GameHooks.hpp"

namespace {
struct Registry {
    GameHooks::BuildList buildList;
    GameHooks::AutoPlayer autoPlayer;
    GameHooks::WindowHost windowHost;
};
Registry& Hooks() {
    // Built on first use, so a hook set during another file's static initialisation still finds it
    // ready.
    static Registry registry;
    return registry;
}
}  // namespace

void GameHooks::SetBuildList(BuildList buildList) { Hooks().buildList = std::move(buildList); }
void GameHooks::SetAutoPlayer(AutoPlayer installer) { Hooks().autoPlayer = std::move(installer); }
void GameHooks::SetWindowHost(WindowHost host) { Hooks().windowHost = std::move(host); }
const GameHooks::BuildList& GameHooks::buildList() { return Hooks().buildList; }
const GameHooks::AutoPlayer& GameHooks::autoPlayer() { return Hooks().autoPlayer; }
const GameHooks::WindowHost& GameHooks::windowHost() { return Hooks().windowHost; }
// References handed out earlier stay valid and now read as empty.
void GameHooks::Clear() { Hooks() = Registry{}; }
