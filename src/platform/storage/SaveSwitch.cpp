/*
 * Holds whether the player's files may be written, in a switch installed through SetCurrent;
 * nothing here turns saving back on once TurnOff has run.
 */
#include "platform/storage/SaveSwitch.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/services/Debug.hpp"

namespace {
SaveSwitch* currentSwitch = nullptr;
}  // namespace

SaveSwitch& SaveSwitch::Current() {
    if (!currentSwitch) {
        // Whether files may be written is the running engine's to say.
        std::fprintf(stderr, "SaveSwitch: no engine is running\n");
        std::abort();
    }
    return *currentSwitch;
}

void SaveSwitch::SetCurrent(SaveSwitch* saveSwitch) { currentSwitch = saveSwitch; }

// With no switch installed saving counts as on, whereas TurnOff and Reason abort.
bool SaveSwitch::On() { return !currentSwitch || currentSwitch->on_; }

void SaveSwitch::TurnOff(const std::string& reason) {
    SaveSwitch& state = Current();
    // The first reason stands; later calls neither replace it nor log again.
    if (!state.on_) return;
    state.on_ = false;
    state.reason_ = reason;
    Debug::LogError("Saving is off for this run: " + reason + "; the player's files are left as they are");
}

const std::string& SaveSwitch::Reason() { return Current().reason_; }
