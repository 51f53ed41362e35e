#pragma once

#include "platform/app/GameHooks.hpp"
#include "platform/time/Engine.hpp"

// The program's entry: reads the command line, sets up storage and locale, builds the engine
// with the game's scenes and auto-player from `game` and runs the chosen host. The engine takes
// `engine` with the command line's seed (a test gives it storage faults). Exit codes: ExitCode
// in HostOptions.hpp.
int VoltlaneMain(int argc, char** argv, const GameHooks& game, EngineOptions engine = {});
