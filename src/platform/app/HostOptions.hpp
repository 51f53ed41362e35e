#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked of the program. Parsing never exits: it gives the options or an
// error text, and the caller decides on the exit code.
struct HostOptions {
    bool headless = false;
    std::optional<int> frames;  // the run's length in frames, counted from the start in every host
    std::uint32_t seed = 1;
    std::string dataDir;  // empty: the default data folder
    std::string locale;   // empty: the system's locale
    std::string script;   // automation script file; empty: none
    bool dump = false;
    bool autoplay = false;
    bool stats = false;
    std::string screenshot;     // window host only
    std::string content;        // folder with the game's data files; empty: the built-in ones
    std::string player;         // the auto-player's way of playing; empty: its default
    std::optional<int> levels;  // levels the auto-player finishes before a headless run ends
    std::string record;         // where the auto-player writes its record as JSON lines; "-": stdout
    bool log = false;           // the game's plain log lines on stderr too (its errors always go there)
    bool help = false;

    static std::optional<HostOptions> Parse(int argc, const char* const* argv, std::string* error);
    static const char* Usage();
    // The usage line, then every option with one line of meaning (what --help prints).
    static std::string Help();
};

// Levels the auto-player finishes in a headless demonstration when --levels does not say.
constexpr int kDefaultAutoplayLevels = 2;

// The process's exit codes, the same in every host; a stop by a signal exits 128 + its number.
enum ExitCode : int {
    kExitDone = 0,
    kExitScriptFailed = 1,  // a script step was bad or its expectation failed
    kExitBadCommandLine = 2,
    kExitCouldNotRun = 3,  // no window could open, or a picture or the record could not be written
};
