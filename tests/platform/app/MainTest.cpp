#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {
// Keeps a count in the prefs at quit, the way the game saves.
class QuitCounter : public MonoBehaviour {
public:
    void OnApplicationQuit() override { PlayerPrefs::SetInt("Quits", PlayerPrefs::GetInt("Quits") + 1); }
};

class MainTest : public testing::Test {
protected:
    MainTest() {
        dir = std::filesystem::temp_directory_path() / ("vl_main_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~MainTest() override {
        GameHooks::Clear();
        DataFolder::Set("");
        std::filesystem::remove_all(dir);
    }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"voltlane", "--headless", "--data-dir", dir.string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = VoltlaneMain(static_cast<int>(argv.size()), argv.data());
        stdoutText = testing::internal::GetCapturedStdout();
        stderrText = testing::internal::GetCapturedStderr();
        return code;
    }
    std::vector<Json> StdoutLines() const {
        std::vector<Json> lines;
        std::istringstream in(stdoutText);
        for (std::string line; std::getline(in, line);) lines.push_back(JsonParse(line).value_or(Json(line)));
        return lines;
    }

    std::filesystem::path dir;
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
    bool sawBeats = false;
    for (const Json& object : lines[0]["objects"])
        if (object["path"] == "Beacon") sawBeats = object["components"]["EngineTestBeat"]["beats"] == 1;
    EXPECT_TRUE(sawBeats) << stdoutText;
}

TEST_F(MainTest, RegisteredScenesRunTheScriptAndQuitSavesToTheDataFolder) {
    GameHooks::SetBuildList([] {
        return std::vector<SceneManager::Entry>{{"Boot", [](Scene& s) { s.CreateGameObject("Saver")->AddComponent<QuitCounter>(); }}};
    });
    bool autoplayed = false;
    GameHooks::SetAutoPlayer([&](Engine&, std::function<void()>) { autoplayed = true; });
    const auto script = dir / "steps.txt";
    std::ofstream(script) << "frames 3\nexpect Saver GameObject active true\n";

    ASSERT_EQ(Run({"--script", script.string(), "--autoplay", "--stats", "--seed", "9"}), 0) << stderrText;
    EXPECT_TRUE(autoplayed);
    auto lines = StdoutLines();
    ASSERT_EQ(lines.size(), 3u) << stdoutText;
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[2]["stats"]["frames"], 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));

    // The quit of the first run reached the file; a second run sees it.
    std::ofstream(script) << "pref Quits\nexpect Saver GameObject active false\n";
    EXPECT_EQ(Run({"--script", script.string()}), 1);
    lines = StdoutLines();
    ASSERT_GE(lines.size(), 1u) << stdoutText;
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_NE(stderrText.find("line 2: expected Saver GameObject active to be false"), std::string::npos) << stderrText;
}
