#pragma once
#include "platform/core/MonoBehaviour.hpp"

// The engine's own test scene's heartbeat: spins its object every frame and counts beats with a
// timed routine, so a run without the game still shows the frame loop and routines at work.
class EngineTestBeat : public MonoBehaviour {
public:
    float interval = 0.5f;    // seconds between beats
    float spinSpeed = 90.0f;  // degrees per second about the vertical
    int beats = 0;

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    Routine Beat();
};
