/*
 * Holds two process-wide flags, one for a promised end and one for a requested end; each stays set
 * until Reset clears both.
 */
#include "platform/app/RunEnd.hpp"

namespace {
struct State {
    bool expected = false;
    bool requested = false;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

void RunEnd::Expect() { Current().expected = true; }
bool RunEnd::Expected() { return Current().expected; }
void RunEnd::Request() { Current().requested = true; }
bool RunEnd::Requested() { return Current().requested; }
void RunEnd::Reset() { Current() = State{}; }
