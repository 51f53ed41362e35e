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
    // The signal that asked, or 0. A host exits with 128 + it, as a shell expects of a job that
    // was stopped (130 for Ctrl+C, 143 for SIGTERM), after the game has saved.
    static int Which();
    static const char* Name(int signal);
};
