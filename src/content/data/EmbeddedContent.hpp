#pragma once

// The content files as they were when the program was built (the build writes them in).
struct EmbeddedContent {
    static const char* const kLevels;
    static const char* const kEconomy;
};
