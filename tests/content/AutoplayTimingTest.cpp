// The auto-player of the content tests is the game's own: installed on the frame loop as the
// program installs it, it plays one seed exactly as a headless run of the program does.
#include "ContentTest.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AutoplayTimingTest : public ContentTest {
protected:
    void TearDown() override {
        DataFolder::Set("");
        NumberFormat::SetLocale("en");
    }
    TempFolder folder{"autoplay_timing"};
    const std::filesystem::path root = folder.path();
};

TEST_F(AutoplayTimingTest, OneSeedPlaysTheSameTutorialAndLevelHereAsInTheProgram) {
    const std::filesystem::path here = root / "here.jsonl", program = root / "program.jsonl";

    std::FILE* record = std::fopen(here.c_str(), "w");
    ASSERT_TRUE(record);
    bool finished = false;
    AutoPlay({.levelsToPlay = 1,
              .onFinished = [&] { finished = true; },
              .style = AutoPlayer::Style::Casual,
              .record = record,
              .seed = 1});
    EXPECT_TRUE(RunUntil([&] { return finished; }, 1800)) << "the tutorial and a level not played in 30 minutes";
    std::fclose(record);
    player.reset();
    engine.reset();

    std::vector<std::string> args = {"voltlane",
                                     "--headless",
                                     "--autoplay",
                                     "--player",
                                     "casual",
                                     "--seed",
                                     "1",
                                     "--levels",
                                     "1",
                                     "--data-dir",
                                     (root / "data").string(),
                                     "--record",
                                     program.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ResetGameServices();
    GameHooks game;
    game.buildList = &GameContent::BuildList;
    // What main installs, with the player's options from the same command line.
    game.autoPlayer = AutoPlayer::Installer(static_cast<int>(argv.size()), argv.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = VoltlaneMain(static_cast<int>(argv.size()), argv.data(), game);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << err;

    const std::string played = ReadAll(here);
    EXPECT_NE(played.find("\"result\":\"won\""), std::string::npos) << played;
    EXPECT_EQ(played, ReadAll(program));
}

// A try that ends while the player's finger is on its way is counted in the frame after its panel
// opens, not at the player's next look: the tap on its way can land on the panel's button and move
// the game on, and the try would be missing from the record (a level passed with no winning try).
TEST_F(AutoplayTimingTest, ATryThatEndsMidGestureIsCountedAsItsPanelOpens) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(2));
        AutoPlay({.account = nullptr, .style = AutoPlayer::Style::Casual, .seed = 7});
        // The end comes by hand, and only while a gesture is under way.
        const bool over = RunUntil(
            [&] {
                Zun_BattleController* battle = Zun_BattleController::Instance.get();
                if (battle && battle->isLevelActive && player->gesturing()) {
                    if (!win) battle->TakeDamage(1000);
                    for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>())
                        if (win) tower->TakeDamage(100000);
                }
                return Shown(win ? "HUD/LevelComplete" : "HUD/LevelFailed");
            },
            120);
        ASSERT_TRUE(over);
        engine->RunFrames(2);
        EXPECT_EQ(player->account().levelsCompleted, win ? 1 : 0);
        EXPECT_EQ(player->account().levelsFailed, win ? 0 : 1);
    }
}

}  // namespace
