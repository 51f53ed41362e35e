#pragma once

class Engine;
struct GameHooks;
struct HostOptions;

// Runs the engine in a window on the real clock, one frame per pass capped at the target frame
// rate (60 when the game sets none): the automation script, then the frames up to --frames N
// counted from the start (as the headless host counts them); without a script --frames N, or
// until the window closes; then the app's quit. Takes a picture at the end with --screenshot
// (after kScreenshotFrames when neither a script nor --frames says) and prints the frame times
// with --stats. Without a window to be had it says why and exits kExitCouldNotRun.
class GlfwHost {
public:
    static constexpr int kScreenshotFrames = 60;
    static int Run(Engine& engine, const HostOptions& options);
    // Makes this the program's window host.
    static void Install(GameHooks& hooks);
};
