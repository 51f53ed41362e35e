/*
 * Registers the GLFW window host as the program's device host.
 */
#include "platform/app/DeviceHosts.hpp"

#include "platform/app/glfw/GlfwHost.hpp"

void InstallDeviceHosts() { GlfwHost::Install(); }
