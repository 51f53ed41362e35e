#pragma once

// Registers the window host (GLFW window, GLES3 drawing, OpenAL sound) with GameHooks in a build
// that has it, and does nothing in one without, so main needs no backend header.
#if defined(VL_HAS_DEVICE)
void InstallDeviceHosts();
#else
inline void InstallDeviceHosts() {}
#endif
