#include "platform/app/Main.hpp"

#include <cstdio>
#include <string>

#include "platform/time/Engine.hpp"

int VoltlaneMain(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") continue;
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::stoi(argv[++i]);
            continue;
        }
        std::fprintf(stderr, "usage: voltlane [--headless] [--frames N]\n");
        return 2;
    }
    Engine engine;
    engine.RunFrames(frames);
    std::printf("voltlane: ran %d frames headless\n", frames);
    return 0;
}
