#pragma once

// The program's entry: parses the command line and runs the chosen host.
int VoltlaneMain(int argc, char** argv);
