/*
 * Turns argv into a HostOptions value in one left-to-right pass and builds the help text. Parse
 * stops at the first bad argument and passes back the reason, so a caller gets either a complete
 * set of options or none. Each option is checked alone, not against the others. The option names
 * stand in three places that have to agree: Parse, the usage text and kOptionLines.
 */
#include "platform/app/HostOptions.hpp"

#include <limits>
#include <string_view>

#include "platform/services/NumberParser.hpp"

namespace {
struct OptionLine {
    const char* form;
    const char* meaning;
};
// The same lines as the README's table of options.
constexpr OptionLine kOptionLines[] = {
    {"--headless", "no window; frames run as fast as they go at a fixed 1/60 s"},
    {"--frames N",
     "the run lasts N frames from the start (a script still runs to its end); with --autoplay "
     "headless, a limit: the run ends after --levels levels or N frames, whichever comes first"},
    {"--seed N", "seed of the game's random numbers (default 1)"},
    {"--data-dir DIR", "the folder of the saves (default $XDG_DATA_HOME/voltlane, else ~/.local/share/voltlane)"},
    {"--locale L", "number format: en or de (default: the system's)"},
    {"--script FILE", "run an automation script"},
    {"--dump", "print the scene as one JSON line at the end"},
    {"--autoplay", "the game plays itself; headless, the run ends after the tutorial and --levels levels"},
    {"--stats", "print frame counts and frame times as one JSON line at the end"},
    {"--screenshot FILE", "save a PNG of the last frame (window only)"},
    {"--help", "print this help"},
    {"--content DIR", "read the level data (levels.json, economy.json) from DIR instead of the built-in"},
    {"--player P", "the auto-player's model: default, casual, careless, sharp, probe or stalled-N"},
    {"--levels N", "levels the auto-player finishes before a headless run ends (default 2)"},
    {"--record FILE", "the auto-player's JSON-lines record for the balance lab (-: stdout); needs --autoplay"},
    {"--log", "also print the game's plain log lines on stderr (its error lines always go there)"},
};
}  // namespace

std::string HostOptions::Help() {
    std::string text = std::string(Usage()) + "\n\noptions:\n";
    for (const OptionLine& line : kOptionLines) {
        std::string form = line.form;
        // Pads the form to 20 columns so the meanings line up. resize would also cut a longer
        // form, so a new one has to stay under 20 characters to keep a gap before its meaning.
        form.resize(20, ' ');
        text += "  " + form + line.meaning + "\n";
    }
    // These numbers are written out by hand and have to follow the ExitCode enum; 130 and 143 are
    // 128 plus SIGINT's 2 and SIGTERM's 15.
    text +=
        "\nexit codes: 0 done, 1 a script step failed, 2 a bad command line, 3 could not run as asked,\n"
        "            130/143 stopped by Ctrl+C/SIGTERM (after saving)\n";
    return text;
}

const char* HostOptions::Usage() {
    return "usage: voltlane [--headless] [--frames N] [--seed N] [--data-dir DIR] [--locale L]\n"
           "                [--script FILE] [--dump] [--autoplay] [--stats] [--screenshot FILE] [--help]\n"
           "                [--content DIR] [--player MODEL] [--levels N] [--record FILE|-] [--log]";
}

// Gives nothing on failure and puts the reason in error, which may be null. A repeated option
// keeps its last value, and --help does not end the pass, so a bad argument after it still fails.
std::optional<HostOptions> HostOptions::Parse(int argc, const char* const* argv, std::string* error) {
    HostOptions options;
    auto fail = [&](std::string why) -> std::optional<HostOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: "--script --dump" names a script file called --dump.
        // Null when nothing follows.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--dump") options.dump = true;
        else if (arg == "--autoplay") options.autoplay = true;
        else if (arg == "--stats") options.stats = true;
        else if (arg == "--log") options.log = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--frames" || arg == "--seed" || arg == "--data-dir" || arg == "--locale" ||
                 arg == "--script" || arg == "--screenshot" || arg == "--content" || arg == "--player" ||
                 arg == "--levels" || arg == "--record") {
            const char* v = value();
            // An empty value is refused too, because an empty string in the options stands for
            // "not given".
            if (!v || !*v) return fail(std::string(arg) + " needs a value");
            if (arg == "--frames") {
                const std::optional<int> frames = NumberParser::Parse<int>(v);
                if (!frames || *frames < 0)
                    return fail("--frames needs a whole number of frames, not \"" + std::string(v) + "\"");
                options.frames = *frames;
            } else if (arg == "--seed") {
                const std::optional<std::uint32_t> seed = NumberParser::Parse<std::uint32_t>(v);
                // No range test follows the parse, unlike --frames: each value of the 32-bit type,
                // 0 included, is a valid seed.
                if (!seed)
                    return fail("--seed needs a whole number from 0 to 4294967295, not \"" + std::string(v) + "\"");
                options.seed = *seed;
            } else if (arg == "--data-dir") {
                options.dataDir = v;
            } else if (arg == "--locale") {
                options.locale = v;
            } else if (arg == "--levels") {
                const std::optional<int> levels = NumberParser::Parse<int>(v);
                if (!levels || *levels < 1)
                    return fail("--levels needs a whole number of levels from 1, not \"" + std::string(v) + "\"");
                options.levels = *levels;
            } else if (arg == "--player") {
                // stalled-N: the player who stops growing after level N.
                const std::string_view name(v);
                // "stalled-" is 8 characters long, so something has to follow it. A number that
                // does not parse becomes 0 and fails just as stalled-0 does, while stalled-12
                // passes.
                const bool stalled = name.rfind("stalled-", 0) == 0 && name.size() > 8 &&
                                     NumberParser::Parse<int>(name.substr(8)).value_or(0) >= 1;
                if (name != "default" && name != "casual" && name != "probe" && name != "careless" && name != "sharp" &&
                    !stalled)
                    return fail("--player needs default, casual, careless, sharp, probe or stalled-N, not \"" +
                                std::string(v) + "\"");
                options.player = v;
            } else if (arg == "--content") {
                options.content = v;
            } else if (arg == "--record") {
                options.record = v;
            } else if (arg == "--script") {
                options.script = v;
            } else {
                // The last branch takes whatever else the outer list let through, so a new option
                // with a value needs its own branch above, or its value would be stored as the
                // screenshot path.
                options.screenshot = v;
            }
        } else {
            return fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    return options;
}
