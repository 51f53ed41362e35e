#pragma once

// Lets the game end a headless run the way the frames running out does: the auto-player's
// demonstration ends after its levels. The host stops before the next frame once it is asked,
// then sends the quit message so the game saves.
class RunEnd {
public:
    // Something has promised to ask for the end, so the host needs no frame limit of its own.
    static void Expect();
    static bool Expected();
    static void Request();
    static bool Requested();
    // Neither promised nor asked (the start of every run).
    static void Reset();
};
