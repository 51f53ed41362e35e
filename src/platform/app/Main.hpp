#pragma once

// The program's entry: reads the command line, sets up storage and locale, builds the engine
// with the game's scenes (registered through GameHooks beforehand) and runs the chosen host.
// Exit codes: 0 done, 1 a script step failed, 2 a bad command line.
int VoltlaneMain(int argc, char** argv);
