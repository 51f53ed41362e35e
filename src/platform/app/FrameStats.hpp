#pragma once
#include <chrono>
#include <vector>

#include "platform/storage/Json.hpp"

class Engine;

// The frame times that --stats prints, the same fields in every host. A frame is the whole time
// from one frame's end to the next one's (update, drawing, presenting, the host's own work); a
// host that waits between frames calls Resume after the wait, so the wait is not counted.
class FrameStats {
public:
    FrameStats();
    // The end of a frame: its time is recorded and the next frame starts now.
    void FrameEnded();
    // The next frame starts now (after a wait that belongs to no frame).
    void Resume();

    // {"frames", "gameSeconds", "wallSeconds", "msAverage", "msP95", "msMax", "objects"}: frames
    // run since `firstFrame`, wall time since construction, the frame times in milliseconds and
    // the objects of the active scene.
    Json Report(Engine& engine, long long firstFrame) const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_;
    Clock::time_point frameStart_;
    std::vector<double> frameMs_;
};
