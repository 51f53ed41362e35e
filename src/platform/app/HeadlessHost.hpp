#pragma once

class Engine;
struct HostOptions;

// Runs the engine without a window at a fixed 1/60 s per frame, as fast as it goes: the script,
// then the frames up to --frames; without a script --frames, or until the game ends the run
// (RunEnd), or kDefaultFrames. Then the app's quit so the game saves.
class HeadlessHost {
public:
    static constexpr int kDefaultFrames = 600;
    // The process's exit code (ExitCode): done, or the script failed.
    static int Run(Engine& engine, const HostOptions& options);
};
