// The README as a newcomer follows it: its example scripts play the real game from a fresh data
// folder, its command lines are ones the program takes, and its table of options is --help's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/autoplay/AutoPlayer.hpp"
#include "content/scenes/GameContent.hpp"
#include "fixtures/SettingsFixture.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/Main.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"

namespace {
struct CodeBlock {
    std::string language;  // the fence's info string: "sh", "script", ...
    std::string text;
};

// Yields the whole file as one string. A README that cannot be opened gives an empty text and no
// error here; the tests that count scripts and command lines then fail on their zero.
std::string ReadReadme() {
    // Without VL_SOURCE_DIR the README is looked for in the current directory, so a run by hand
    // has to start in the source folder.
    const char* source = std::getenv("VL_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the lines with one piece of state, the block now open. A line starting with three
// backticks closes the open block or, when there is none, opens a new one named after the rest of
// that line. An indented fence is taken for ordinary text.
std::vector<CodeBlock> FencedBlocks(const std::string& markdown) {
    std::vector<CodeBlock> blocks;
    std::istringstream lines(markdown);
    // Points into the vector, which may move its elements when it grows. That is sound because a
    // block is added only while this is null; adding one with a block still open would leave it
    // dangling.
    CodeBlock* open = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            if (open) open = nullptr;
            else open = &blocks.emplace_back(CodeBlock{line.substr(3), {}});
        } else if (open) {
            // getline drops the line end, so it is put back: a script must reach the game with its
            // lines apart.
            open->text += line + "\n";
        }
    }
    return blocks;
}

// Words as the shell splits them, a double-quoted stretch being one word ("$(mktemp -d)").
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // `any` says that a word has begun even if it holds no characters yet, so a pair of quotes
    // with nothing between them counts as a word, while a run of spaces adds none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to push it, so it is pushed here; so is one whose
    // closing quote is absent.
    if (any) words.push_back(word);
    return words;
}

// "--frames" from each "| `--frames N` | ..." row of a table, or from each "  --frames N  ..." help line.
std::set<std::string> OptionNames(const std::string& text, const std::string& linePrefix) {
    // A set, so the table and the help may list the options in different orders and still compare
    // equal.
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(linePrefix + "--", 0) == 0) {
            // With the prefix "| `", the row "| `--log` | ..." leaves "--log` | ...", whose first
            // word is "--log`"; the backtick is then dropped. An option with a value, "--frames
            // N`", already ends at the blank. The prefix test ensures that there is a first word.
            std::string name = Words(line.substr(linePrefix.size()))[0];
            if (name.ends_with('`')) name.pop_back();
            names.insert(name);
        }
    return names;
}

class ReadmeExamplesTest : public testing::Test {
protected:
    ReadmeExamplesTest() {
        ResetGameServices();
        game.buildList = &GameContent::BuildList;
        game.autoPlayer = AutoPlayer::Installer();
    }
    ~ReadmeExamplesTest() override {
        // Both settings are static and outlive the fixture, so they are set again here for
        // whichever test comes next in the process.
        DataFolder::Set("");
        NumberFormat::SetLocale("en");
    }
    // Plays the program in this process through its own entry point and returns its exit code.
    // `out` and `err` hold the text of the latest run only, so a test must look at them before it
    // runs again.
    int Run(std::vector<std::string> args) {
        // The program's name takes argv[0]. It goes in before the pointers below are taken,
        // because inserting afterwards would move the strings they point to.
        args.insert(args.begin(), "voltlane");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = VoltlaneMain(static_cast<int>(argv.size()), argv.data(), game);
        // Fetching the text also ends the capture, which has to happen before the next Run can
        // start one.
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }

    const std::string readme = ReadReadme();
    // Declared before `root`, which is initialised from it: members are initialised in the order
    // of their declaration.
    TempFolder folder{"readme"};
    const std::filesystem::path root = folder.path();
    GameHooks game;
    std::string out, err;
};
}  // namespace

TEST_F(ReadmeExamplesTest, EveryScriptPlaysTheGameFromAFreshDataFolder) {
    int scripts = 0;
    for (const CodeBlock& block : FencedBlocks(readme)) {
        if (block.language != "script") continue;
        const auto data = root / ("data_" + std::to_string(scripts));
        // The increment comes after the data folder's name was made, so both names carry the same
        // number: data_0 goes with script_0.txt.
        const auto script = root / ("script_" + std::to_string(scripts++) + ".txt");
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before Run reads it.
        std::ofstream(script) << block.text;
        SCOPED_TRACE(block.text);
        EXPECT_EQ(Run({"--headless", "--script", script.string(), "--data-dir", data.string()}), 0) << err << out;
    }
    // Without this, a README with no script block would pass, the loop having checked nothing.
    EXPECT_GT(scripts, 0) << "the README shows no script";
}

TEST_F(ReadmeExamplesTest, EveryCommandLineIsOneTheProgramTakes) {
    int commands = 0;
    for (const CodeBlock& block : FencedBlocks(readme)) {
        if (block.language != "sh") continue;
        std::istringstream lines(block.text);
        for (std::string line; std::getline(lines, line);) {
            // Drops a trailing shell comment. With no '#', find gives npos and substr keeps the
            // whole line. The cut comes before the quotes are read, so a '#' inside quotes cuts
            // too.
            std::vector<std::string> words = Words(line.substr(0, line.find('#')));
            // The program need not be the first word: in "A=1 build/voltlane --headless" the
            // arguments start at "build/voltlane", which becomes argv[0].
            auto program = std::find_if(words.begin(), words.end(),
                                        [](const std::string& w) { return w == "./play" || w.ends_with("/voltlane"); });
            if (program == words.end()) continue;
            ++commands;
            std::vector<const char*> argv;
            for (auto it = program; it != words.end(); ++it) argv.push_back(it->c_str());
            // A synopsis line counts as a command line, but its "[options]" is a placeholder and
            // not an argument to parse.
            if (*program == "./play" && words.size() > 1 && words[1] == "[options]") continue;
            std::string error;
            // The line is only parsed, not run, so commands that would open a window or play for
            // long cost nothing here.
            EXPECT_TRUE(HostOptions::Parse(static_cast<int>(argv.size()), argv.data(), &error))
                << line << ": " << error;
        }
    }
    EXPECT_GT(commands, 0) << "the README shows no command line";
}

TEST_F(ReadmeExamplesTest, TheTableOfOptionsIsTheHelpsList) {
    const std::set<std::string> table = OptionNames(readme, "| `");
    const std::set<std::string> help = OptionNames(HostOptions::Help(), "  ");
    EXPECT_EQ(table, help);
    // Two empty sets would be equal as well, so the count is fixed too. Adding or removing an
    // option means changing this number along with the README.
    EXPECT_EQ(help.size(), 16u);
}

TEST_F(ReadmeExamplesTest, HeadlessAutoplayPlaysTheTutorialAndTwoLevelsThenEnds) {
    ASSERT_EQ(Run({"--headless", "--autoplay", "--stats", "--data-dir", (root / "demo").string()}), 0) << err;
    EXPECT_NE(out.find("autoplay: summary: tutorial done, levels completed 2"), std::string::npos) << out;
    // Searches from the end, so the last such object in the output is the one parsed. The
    // assertion below must stop the test when there is none, as substr would throw on npos.
    const auto stats = out.rfind("{\"stats\"");
    ASSERT_NE(stats, std::string::npos) << out;
    EXPECT_GT(JsonParse(out.substr(stats)).value_or(Json())["stats"]["frames"].get<long long>(), 600)
        << "the headless default of 600 frames does not cut the demonstration short";
}

// What a newcomer gets wrong first, each answered in words by the real game: the line that was
// wrong and why, or the option that is missing, and the exit code the README gives.
TEST_F(ReadmeExamplesTest, AScriptThatCannotDoWhatItSaysIsStoppedWithTheReason) {
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    // The limits are one and the same: 2147483647 frames at 60 a second are 35791394 whole
    // seconds. The gravity case asks for -10.0009 where the value is -10, so a comparison that
    // forgave a thousandth would wrongly pass it.
    const std::vector<Case> cases = {
        {"frames 30\nclick Board\n", 1,
         "line 2: \"Board\" is not a screen control (nothing on the overlay there takes a click); tap-object taps "
         "world objects"},
        {"seconds 1e9\n", 1, "line 1: \"1e9\" seconds is too long (at most 35791394 seconds, 2147483647 frames)"},
        {"frames 99999999999\n", 1, "line 1: \"99999999999\" is too many frames (at most 2147483647)"},
        {"expect @GameController GameController gravity.y -10.0009\n", 1, "to be -10.0009 but it is -10"},
        // A label on a button is the button, as under a finger; a byte-order mark is no step.
        {"\xEF\xBB\xBF"
         "frames 30\nclick HUD/StartScreen/PlayButton/Label\nframes 5\n"
         "expect HUD/StartScreen GameObject active false\n",
         0, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto script = root / ("case_" + std::to_string(i++) + ".vls");
        std::ofstream(script) << c.script;
        // The cases share one data folder, so each starts from whatever the earlier ones left in
        // it.
        EXPECT_EQ(Run({"--headless", "--script", script.string(), "--data-dir", (root / "data").string()}), c.code)
            << err << out;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(ReadmeExamplesTest, InputsThatAreNoScriptAndOutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    // Opening a pipe that has no writer blocks, so a program that opened the script before
    // checking its kind would hang here instead of failing.
    const auto fifo = root / "pipe.vls";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = root / "big.vls";
    // 1048576 + 10 = 1048586 bytes, the size the message below has to name.
    std::ofstream(big) << std::string((1 << 20) + 10, '#');
    std::filesystem::create_directories(root / "a-folder");
    const std::string data = (root / "data").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--script", "/dev/zero"}, "the script \"/dev/zero\" is not a regular file"},
        {{"--script", fifo.string()}, "is not a regular file"},
        {{"--script", big.string()}, "is 1048586 bytes; a script is at most 1048576"},
        {{"--frames", "100", "--record", (root / "r.jsonl").string()},
         "--record needs --autoplay: only the auto-player keeps a record"},
        {{"--autoplay", "--record", (root / "missing" / "r.jsonl").string()}, "for the record"},
        {{"--autoplay", "--record", (root / "a-folder").string()},
         "the record \"" + (root / "a-folder").string() + "\" is a folder"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> line = {"--headless", "--data-dir", data};
        line.insert(line.end(), args.begin(), args.end());
        SCOPED_TRACE(args.back());
        // A refused command line exits with 2, whereas a script that starts and then fails exits
        // with 1 in the test above.
        EXPECT_EQ(Run(line), 2) << err;
        EXPECT_NE(err.find(message), std::string::npos) << err;
        // The folder is shared by the cases, so once a run has created the store, this fails for
        // the later cases as well; the first failure is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(root / "data" / "prefs.sqlite3")) << "a refused run opens no store";
    }
}

TEST_F(ReadmeExamplesTest, FramesBesideLevelsIsALimitAndTheEndLineSaysWhichCameFirst) {
    const std::string data = (root / "data").string();
    // Running out of frames is no failure: the exit code stays 0 and only the end line tells the
    // two outcomes apart.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--levels", "1", "--frames", "300", "--data-dir", data}), 0) << err;
    EXPECT_NE(err.find("\"): --frames 300 ended the run before the auto-player finished its 1 level"),
              std::string::npos)
        << err;
    // A second data folder, so that this run does not continue from the first one's progress.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--levels", "1", "--frames", "40000", "--data-dir",
                   (root / "data2").string()}),
              0)
        << err;
    EXPECT_NE(err.find("the auto-player finished its 1 level before --frames 40000"), std::string::npos) << err;
}

TEST_F(ReadmeExamplesTest, TheGamesPlainLogLinesReachTheTerminalOnlyWhenAsked) {
    ASSERT_EQ(Run({"--headless", "--frames", "60", "--data-dir", (root / "data").string()}), 0) << err;
    EXPECT_EQ(err.find("Data saved"), std::string::npos) << err;
    EXPECT_NE(err.find("voltlane: ran 60 frames headless"), std::string::npos) << err;
    // Also proves that the text searched for is one the game really logs; otherwise its absence
    // above would mean nothing.
    ASSERT_EQ(Run({"--headless", "--frames", "60", "--log", "--data-dir", (root / "data").string()}), 0) << err;
    EXPECT_NE(err.find("Data saved"), std::string::npos) << err;
}
