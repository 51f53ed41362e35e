#pragma once

class Engine;
struct HostOptions;

// Runs the engine without a window at a fixed 1/60 s per frame, as fast as it goes: the frames
// asked for, or the automation script, then the app's quit so the game saves.
class HeadlessHost {
public:
    static constexpr int kDefaultFrames = 600;
    // The process's exit code: 0, or 1 when the script failed.
    static int Run(Engine& engine, const HostOptions& options);
};
