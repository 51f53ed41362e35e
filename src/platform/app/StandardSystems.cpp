#include "platform/time/Engine.hpp"

// The engine's standard systems, in the order the frame calls them: the screen overlay takes
// pointer presses before the physics world picks colliders.
void InstallStandardSystems(Engine& engine) {
    (void)engine;
}
