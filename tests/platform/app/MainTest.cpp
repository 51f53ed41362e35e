/*
 * Drives VoltlaneMain headless in this process, with game hooks that each test fills in, and
 * checks the exit code, the JSON lines on stdout and the messages on stderr. Run puts --headless
 * and the fixture's data folder in front of the test's arguments and stores both streams;
 * StdoutLines and Stats then parse the text of the latest run. The data folder lasts for the whole
 * test, so a second Run sees what the first one saved. The hooks last as well, so a scene list or
 * auto-player stays set until it is replaced.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"

namespace {
// Keeps a count in the prefs at quit, the way the game saves.
class QuitCounter : public MonoBehaviour {
public:
    void OnApplicationQuit() override { PlayerPrefs::SetInt("Quits", PlayerPrefs::GetInt("Quits") + 1); }
};

// Takes a little real time every frame, so the frame times have a floor.
class SlowFrames : public MonoBehaviour {
public:
    void Update() override {
        // Spins on the steady clock instead of sleeping, so an Update cannot end before 2 ms have
        // passed and clock adjustments do not matter.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

class MainTest : public testing::Test {
protected:
    // Runs before the members go, so the static folder setting is changed while the temporary
    // folder object still exists.
    ~MainTest() override { DataFolder::Set(""); }
    int Run(std::vector<std::string> args) {
        // These go in front, so a --data-dir among the test's own arguments comes second; the
        // bad-folder cases rely on the later one being used.
        args.insert(args.begin(), {"voltlane", "--headless", "--data-dir", dir.string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = VoltlaneMain(static_cast<int>(argv.size()), argv.data(), game);
        stdoutText = testing::internal::GetCapturedStdout();
        stderrText = testing::internal::GetCapturedStderr();
        return code;
    }
    void UseOneScene(std::function<void(Scene&)> build = [](Scene&) {}) {
        // The builder is captured by value, because the hook is called after this function has
        // returned.
        game.buildList = [build] { return std::vector<SceneManager::Entry>{{"Boot", build}}; };
    }
    std::filesystem::path Script(const std::string& steps) {
        const auto script = dir / "steps.txt";
        // Each call truncates the same file, so a test has one script at a time. The temporary
        // stream closes here, before the path is handed to a run.
        std::ofstream(script) << steps;
        return script;
    }
    Json Stats() const {
        for (const Json& line : StdoutLines())
            if (line.is_object() && line.contains("stats")) return line["stats"];
        // With no stats line the result is null, so a comparison with an expected frame count
        // fails.
        return nullptr;
    }
    std::vector<Json> StdoutLines() const {
        std::vector<Json> lines;
        std::istringstream in(stdoutText);
        // Text that is not JSON is kept as a JSON string, so it still counts as a line and a stray
        // print breaks the tests that check the number of lines.
        for (std::string line; std::getline(in, line);) lines.push_back(JsonParse(line).value_or(Json(line)));
        return lines;
    }

    TempFolder folder{"main"};
    const std::filesystem::path dir = folder.path();
    GameHooks game;  // what the program runs: each test sets the parts it needs
    std::string stdoutText;
    std::string stderrText;
};
}  // namespace

TEST_F(MainTest, WithoutGameScenesRunsTheEngineTestSceneAndDumps) {
    ASSERT_EQ(Run({"--frames", "45", "--dump"}), 0) << stderrText;
    EXPECT_NE(stderrText.find("no game scenes in this build: ran the engine's test scene"), std::string::npos);
    auto lines = StdoutLines();
    ASSERT_EQ(lines.size(), 1u) << stdoutText;
    EXPECT_EQ(lines[0]["scene"], 0);
    EXPECT_EQ(lines[0]["frame"], 45);
    // Starts false, so a dump without a Beacon object fails too.
    bool sawBeats = false;
    for (const Json& object : lines[0]["objects"])
        if (object["path"] == "Beacon") sawBeats = object["components"]["EngineTestBeat"]["beats"] == 1;
    EXPECT_TRUE(sawBeats) << stdoutText;
}

TEST_F(MainTest, RegisteredScenesRunTheScriptAndQuitSavesToTheDataFolder) {
    game.buildList = [] {
        return std::vector<SceneManager::Entry>{
            {"Boot", [](Scene& s) { s.CreateGameObject("Saver")->AddComponent<QuitCounter>(); }}};
    };
    bool autoplayed = false;
    game.autoPlayer = [&](Engine&, std::function<void()>) { autoplayed = true; };
    const auto script = dir / "steps.txt";
    std::ofstream(script) << "frames 3\nexpect Saver GameObject active true\n";

    ASSERT_EQ(Run({"--script", script.string(), "--autoplay", "--stats", "--seed", "9"}), 0) << stderrText;
    EXPECT_TRUE(autoplayed);
    auto lines = StdoutLines();
    // The frames step reports first and --stats last.
    ASSERT_EQ(lines.size(), 3u) << stdoutText;
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[2]["stats"]["frames"], 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));

    // The quit of the first run reached the file; a second run sees it.
    std::ofstream(script) << "pref Quits\nexpect Saver GameObject active false\n";
    // The script reads the count before this run's own quit adds to it, so it sees 1 from the
    // first run. The expect step is then wrong on purpose, and a failed step gives exit code 1.
    EXPECT_EQ(Run({"--script", script.string()}), 1);
    lines = StdoutLines();
    ASSERT_GE(lines.size(), 1u) << stdoutText;
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_NE(stderrText.find("line 2: expected Saver GameObject active to be false"), std::string::npos) << stderrText;
}

TEST_F(MainTest, BadScriptsAndDataFoldersAreBadCommandLines) {
    const auto file = dir / "not-a-folder";
    std::ofstream(file) << "x";
    // In the last case the parent of the wanted folder is a regular file, so no folder can be made
    // there.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--script", dir.string()}, "is a folder, not a file"},
        {{"--data-dir", file.string()}, "is a file, not a folder"},
        {{"--data-dir", (file / "saves").string()}, "cannot make the data folder"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(stderrText.find(message), std::string::npos) << stderrText;
        EXPECT_NE(stderrText.find("usage: voltlane"), std::string::npos) << stderrText;
        EXPECT_EQ(stdoutText, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3")) << "a refused run opens no store";
}

TEST_F(MainTest, UnknownLocalesAreNamedAndPlayOnInEnglish) {
    UseOneScene();
    EXPECT_EQ(Run({"--frames", "1", "--locale", "fr"}), 0);
    EXPECT_NE(stderrText.find("no number format for --locale \"fr\": numbers read as en (there are en, de)"),
              std::string::npos)
        << stderrText;
    // A system-style name with region and encoding is accepted for its language part, de.
    EXPECT_EQ(Run({"--frames", "1", "--locale", "de_DE.UTF-8"}), 0);
    EXPECT_EQ(stderrText.find("no number format"), std::string::npos) << stderrText;
}

TEST_F(MainTest, FramesCountFromTheStartAndNeverCutAScript) {
    UseOneScene();
    const struct {
        int scriptFrames;
        const char* frames;
        int total;
    } cases[] = {{10, "25", 25}, {30, "25", 30}, {10, nullptr, 10}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--script", Script("frames " + std::to_string(c.scriptFrames) + "\n").string(),
                                         "--stats"};
        if (c.frames) args.insert(args.end(), {"--frames", c.frames});
        SCOPED_TRACE(args.back());
        ASSERT_EQ(Run(args), 0) << stderrText;
        EXPECT_EQ(Stats()["frames"], c.total) << stdoutText;
    }
}

TEST_F(MainTest, StatsTimeEveryWholeFrame) {
    UseOneScene([](Scene& s) { s.CreateGameObject("Slow")->AddComponent<SlowFrames>(); });
    ASSERT_EQ(Run({"--frames", "20", "--stats"}), 0) << stderrText;
    const Json stats = Stats();
    std::set<std::string> fields;
    for (auto it = stats.begin(); it != stats.end(); ++it) fields.insert(it.key());
    // Compares the whole set, so an added or renamed field fails as well as a missing one.
    EXPECT_EQ(fields, (std::set<std::string>{"frames", "gameSeconds", "wallSeconds", "msAverage", "msP95", "msMax",
                                             "objects"}));
    EXPECT_EQ(stats["frames"], 20);
    EXPECT_GE(stats["msAverage"].get<double>(), 2.0) << stats;
    // Half the average leaves room for one stalled frame. With 19 frames of 2 ms and one of 40 ms
    // the average is 3.9 ms; a P95 of 2 ms still passes against 1.95.
    EXPECT_GE(stats["msP95"].get<double>(), stats["msAverage"].get<double>() * 0.5) << stats;
    EXPECT_GE(stats["msMax"].get<double>(), stats["msP95"].get<double>()) << stats;
    // Average times 20 frames is the time spent in frames, which cannot exceed the wall time; the
    // 0.01 ms absorbs rounding.
    EXPECT_LE(stats["msAverage"].get<double>() * 20, stats["wallSeconds"].get<double>() * 1000 + 0.01) << stats;
}

TEST_F(MainTest, AnAutoPlayerEndsAHeadlessRunOnlyWithoutAScript) {
    UseOneScene();
    bool endable = false;
    // Stands in for the game's auto-player: its demonstration ends after 700 frames.
    game.autoPlayer = [&](Engine& engine, std::function<void()> endRun) {
        // An empty function means the player has been given no way to end the run.
        endable = static_cast<bool>(endRun);
        if (!endRun) return;
        // Made anew on each run, so the count starts at zero. The service lambda shares it by
        // pointer because the lambda's own captures are const.
        auto frames = std::make_shared<int>(0);
        engine.AddFrameService([frames, endRun] {
            if (++*frames == 700) endRun();
        });
    };
    ASSERT_EQ(Run({"--autoplay", "--stats"}), 0) << stderrText;
    EXPECT_TRUE(endable);
    EXPECT_EQ(Stats()["frames"], 700) << "past the default of 600, to the player's end";

    ASSERT_EQ(Run({"--autoplay", "--stats", "--frames", "50"}), 0) << stderrText;
    EXPECT_EQ(Stats()["frames"], 50) << "--frames still limits the run";

    ASSERT_EQ(Run({"--autoplay", "--stats", "--script", Script("frames 5\n").string()}), 0) << stderrText;
    EXPECT_FALSE(endable) << "beside a script the player plays on and the script decides";
    EXPECT_EQ(Stats()["frames"], 5);

    // The auto-player hook is still set here, but without --autoplay it does not lengthen the run.
    ASSERT_EQ(Run({"--stats"}), 0) << stderrText;
    EXPECT_EQ(Stats()["frames"], 600) << "without a player the headless default holds";
}
