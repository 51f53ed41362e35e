/*
 * Keeps the switch and its reason in one static object, so both change together; the first TurnOff
 * logs and later ones return early, until TurnOnForTesting restores the defaults.
 */
#include "platform/storage/SaveSwitch.hpp"

#include "platform/services/Debug.hpp"

namespace {
struct State {
    bool on = true;
    std::string reason;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

bool SaveSwitch::On() { return Current().on; }

void SaveSwitch::TurnOff(const std::string& reason) {
    if (!Current().on) return;
    Current() = State{false, reason};
    Debug::LogError("Saving is off for this run: " + reason + "; the player's files are left as they are");
}

const std::string& SaveSwitch::Reason() { return Current().reason; }

void SaveSwitch::TurnOnForTesting() { Current() = State{}; }
