#pragma once

// While alive, Ctrl+C, a polite kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) only raise a
// flag that the host's loop turns into the quit message, so the game saves as when its window
// closes.
class SignalQuit {
public:
    SignalQuit();
    ~SignalQuit();
    SignalQuit(const SignalQuit&) = delete;
    SignalQuit& operator=(const SignalQuit&) = delete;
    static bool Raised();
};
