#pragma once
#include "platform/time/EngineSystem.hpp"

// Moves every enabled animator and particle effect of the active scene on, after Update and the
// routines, with the scaled frame step (unscaled where a component asks for it).
class AnimationSystem : public EngineSystem {
public:
    void AfterUpdate() override;
};
