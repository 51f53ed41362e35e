#pragma once

struct GameHooks;

// Sets the window host (GLFW window, GLES3 drawing, OpenAL sound) in the program's hooks in a
// build that has it, and does nothing in one without, so main needs no backend header.
#if defined(VL_HAS_DEVICE)
void InstallDeviceHosts(GameHooks& hooks);
#else
inline void InstallDeviceHosts(GameHooks&) {}
#endif
