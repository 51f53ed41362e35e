// Whole levels played by the auto-player through the pointer alone.
#include "ContentTest.hpp"

#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

class LevelAutoplayTest : public ContentTest {
protected:
    // Enters level scene `scene` as a returning player whose progress has reached `progressed`,
    // with nothing built yet.
    void EnterLevel(int scene, int progressed) {
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", scene);
        PlayerPrefs::SetInt("currentLevel", scene);
        PlayerPrefs::SetInt("progressedLevels", progressed);
        PlayerPrefs::SetInt("currentMoney", 0);
        PlayerPrefs::SetInt("secondCurrency", 0);
        PlayerPrefs::SetInt("highScore", 0);
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == scene; }, 5));
        AutoPlay();
    }
    bool Won() { return Shown("HUD/LevelComplete/NextButton"); }
    bool Lost() { return Shown("HUD/LevelFailed/RetryButton"); }
};

TEST_F(LevelAutoplayTest, TheFirstLevelIsWonFromAnEmptyBoardWithinThreeAttempts) {
    EnterLevel(2, 2);
    // As for every player: a first try may be lost; what it pays buys the upgrades that win the next.
    for (int attempt = 1; attempt <= 3 && !Won(); ++attempt) {
        ASSERT_TRUE(RunUntil([&] { return Won() || Lost(); }, 300))
            << "attempt " << attempt << " still running after 300 s";
        if (Lost()) {
            ASSERT_TRUE(RunUntil([&] { return !Lost(); }, 10)) << "no retry after attempt " << attempt;
        }
    }
    EXPECT_TRUE(Won()) << player->account().levelsFailed << " attempts lost";
    EXPECT_GT(player->account().docked, 0);
}

TEST_F(LevelAutoplayTest, LevelsTwoToSixAreWonInTurnAndTheLastWrapsBackToTwo) {
    EnterLevel(2, 2);
    // A lost level is retried, as a person would; each must be won within its bound of game time.
    for (int scene = 2; scene <= 6; ++scene) {
        ASSERT_EQ(SceneIndex(), scene);
        ASSERT_TRUE(RunUntil([&] { return Won(); }, 900)) << "level " << scene << " not won in 900 s";
        EXPECT_EQ(GameController::Instance->progressedLevels, scene + 1) << "a won level counts at the win";
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() != scene; }, 5));
    }
    EXPECT_EQ(SceneIndex(), 2) << "after the last scene the game wraps to the first level";
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 0), 2);
    RunSeconds(0.5f);
    EXPECT_EQ(GameController::Instance->progressedLevels, 7) << "the count of levels reached goes on";
    EXPECT_EQ(player->account().levelsCompleted, 5);
}

TEST_F(LevelAutoplayTest, AMuchHigherLevelIsLostWithoutACrashAndRetried) {
    EnterLevel(2, 60);
    ASSERT_TRUE(RunUntil([&] { return Won() || Lost(); }, 600));
    EXPECT_TRUE(Lost());
    // The player retries: the same level begins again.
    ASSERT_TRUE(RunUntil([&] { return Shown("HUD/Play"); }, 10));
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_EQ(player->account().levelsFailed, 1);
}

}  // namespace
