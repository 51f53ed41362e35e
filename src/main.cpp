#include "content/AutoPlayer.hpp"
#include "content/GameContent.hpp"
#include "platform/app/DeviceHosts.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"

int main(int argc, char** argv) {
    InstallDeviceHosts();
    GameHooks::SetBuildList(&GameContent::BuildList);
    GameHooks::SetAutoPlayer(AutoPlayer::Installer());
    return VoltlaneMain(argc, argv);
}
