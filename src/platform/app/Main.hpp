#pragma once

#include "platform/app/GameHooks.hpp"
#include "platform/time/Engine.hpp"

// The program's entry: reads the command line, sets up storage and locale, builds the engine
// with the game's scenes and auto-player from `game` and runs the chosen host. The engine takes
// `engine` (the defaults when null; a test gives it storage faults) with the command line's seed.
// Exit codes: ExitCode in HostOptions.hpp.
// A pointer, not a value: in the browser the host leaves by unwinding the stack down to the
// nearest caller with something to destroy, and the engine in this call's frame must stay; so
// the caller keeps nothing to destroy around the call.
int VoltlaneMain(int argc, char** argv, const GameHooks& game, const EngineOptions* engine = nullptr);
