#pragma once

// The engine frames that play one live frame's real seconds. A slow device's long frame runs as
// several shorter ones (drawn only at the last): the battle moves its units once a frame, and in
// big jumps a soldier and an enemy pass through each other without ever touching, so at a low
// frame rate enemies would walk into the lanes and break the parts docked there.
struct LiveFrameSteps {
    static constexpr float kLongestStep = 1.0f / 30.0f;
    // A stall longer than this many steps is not caught up step by step: the engine's own
    // longest frame takes the rest.
    static constexpr int kMostSteps = 8;

    int count = 1;
    float seconds = 0;  // of each step

    static LiveFrameSteps For(float realSeconds);
};
