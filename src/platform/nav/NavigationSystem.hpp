#pragma once
#include "platform/time/EngineSystem.hpp"

// Steps every enabled navigation agent of the active scene with the scaled frame step, after
// Update and the routines.
class NavigationSystem : public EngineSystem {
public:
    void AfterUpdate() override;
};
