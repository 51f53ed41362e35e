/*
 * Makes the browser host the window host of the game's hooks.
 */
#include "platform/app/DeviceHosts.hpp"

#include "platform/app/browser/BrowserHost.hpp"

void InstallDeviceHosts(GameHooks& hooks) { BrowserHost::Install(hooks); }
