#include "platform/app/Main.hpp"

int main(int argc, char** argv) { return VoltlaneMain(argc, argv); }
