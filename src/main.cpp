#include <cstdio>

#include "content/autoplay/AutoPlayer.hpp"
#include "content/data/ContentData.hpp"
#include "content/flow/PlaySavePoint.hpp"
#include "content/scenes/GameContent.hpp"
#include "platform/app/DeviceHosts.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/Main.hpp"

int main(int argc, char** argv) {
    // A bad command line is reported by the program's own parse below; here only the content.
    if (auto options = HostOptions::Parse(argc, argv, nullptr); options && !options->content.empty()) {
        std::string error;
        if (!ContentData::UseFolder(options->content, &error)) {
            std::fprintf(stderr, "voltlane: --content: %s\n", error.c_str());
            return 2;
        }
    }
    // Static: nothing of main's own may need destroying around VoltlaneMain's call (see there).
    static GameHooks game{.buildList = &GameContent::BuildList,
                          .autoPlayer = AutoPlayer::Installer(argc, argv),
                          .saveIfChanged = PlaySavePoint::Hook()};
    InstallDeviceHosts(game);
    return VoltlaneMain(argc, argv, game);
}
