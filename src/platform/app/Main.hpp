#pragma once

// The program's entry: reads the command line, sets up storage and locale, builds the engine
// with the game's scenes (registered through GameHooks beforehand) and runs the chosen host.
// Exit codes: ExitCode in HostOptions.hpp.
int VoltlaneMain(int argc, char** argv);
