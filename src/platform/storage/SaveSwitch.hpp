#pragma once
#include <string>

// Whether this run may write the player's files. Turned off when the real store cannot be had
// (locked, unreadable disk): the game then plays on in memory and leaves every file as it was,
// rather than writing a fresh game over the player's progress. Each engine owns one, on at its
// start; the static calls reach the running engine's, which it installs with SetCurrent.
class SaveSwitch {
public:
    // Outside an engine (a tool, a test's set-up) nothing has turned saving off.
    static bool On();
    // The reason is what the player is told; the first one given stays.
    static void TurnOff(const std::string& reason);
    static const std::string& Reason();

    static void SetCurrent(SaveSwitch* saveSwitch);

private:
    static SaveSwitch& Current();

    bool on_ = true;
    std::string reason_;
};
