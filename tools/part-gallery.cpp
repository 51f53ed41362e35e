// The part gallery in the game's window host: `voltlane-gallery --frames 5 --screenshot FILE`.
#include "content/models/PartGallery.hpp"
#include "platform/app/DeviceHosts.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"

int main(int argc, char** argv) {
    GameHooks game{.buildList = [] {
        return std::vector<SceneManager::Entry>{{"Gallery", [](Scene&) { PartGallery::Build(); }}};
    }};
    InstallDeviceHosts(game);
    return VoltlaneMain(argc, argv, game);
}
