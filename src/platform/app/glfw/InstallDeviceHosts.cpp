/*
 * Installs the device hosts by passing the hooks straight to GlfwHost.
 */
#include "platform/app/DeviceHosts.hpp"

#include "platform/app/glfw/GlfwHost.hpp"

void InstallDeviceHosts(GameHooks& hooks) { GlfwHost::Install(hooks); }
