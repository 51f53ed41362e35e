/*
 * Catches the quit signals for as long as an instance lives, then puts back the handlers it found.
 * The handler only stores the signal's number, and the running program polls it through Raised and
 * Which.
 */
#include "platform/app/SignalQuit.hpp"

#include <csignal>

namespace {
volatile std::sig_atomic_t raised = 0;  // the signal's number; 0: none
extern "C" void OnQuitSignal(int signal) { raised = signal; }

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];
}  // namespace

SignalQuit::SignalQuit() {
    raised = 0;
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    // Restartable system calls that a signal interrupts carry on instead of failing with EINTR.
    quit.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &quit, &previous[i]);
}

SignalQuit::~SignalQuit() {
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
}

bool SignalQuit::Raised() { return raised != 0; }

int SignalQuit::Which() { return raised; }

const char* SignalQuit::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}
