// A level ends once, and a won level is completed the moment it is won: closing the game on its
// panel, or a soldier still on its way when the other end came, never plays it or pays it again.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

class LevelEndTest : public ContentTest {
protected:
    void EnterLevel(int scene) {
        for (const std::string& path : {Kiv_CircuitManager::SavePath(), Kiv_CircuitManager::BackupPath()})
            Files::Delete(path);
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", scene);
        PlayerPrefs::SetInt("currentLevel", scene);
        PlayerPrefs::SetInt("progressedLevels", scene);
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == scene; }, 5));
        RunSeconds(1.5f);
        Tap("HUD/StartScreen/PlayButton");
    }
    void StartAgain() {
        engine->SendApplicationQuit();
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() > 0; }, 5));
        RunSeconds(1.5f);
    }
    static bool Over() { return Shown("HUD/LevelComplete") || Shown("HUD/LevelFailed"); }
    static Zun_BattleController* Battle() { return Zun_BattleController::Instance.get(); }
    // Every tower standing falls to one blow, area after area, until the level is won.
    void WinByHand() {
        ASSERT_TRUE(RunUntil(
            [&] {
                for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>())
                    tower->TakeDamage(1000);
                return Over();
            },
            120));
    }
    void LoseByHand() {
        ASSERT_TRUE(RunUntil(
            [&] {
                Battle()->TakeDamage(5);
                return Over();
            },
            30));
    }
    static std::string LevelLabel() { return Find("HUD/LevelText")->GetComponent<Text>()->text; }
};

TEST_F(LevelEndTest, TheTutorialWonAndLeftOnItsPanelResumesInTheFirstLevel) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    AutoPlay();
    ASSERT_TRUE(RunUntil([&] { return Shown("HUD/LevelComplete"); }, 600));
    player->Stop();
    StartAgain();
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_EQ(GameController::Instance->currentLevel, 2);
    EXPECT_EQ(LevelLabel(), "LEVEL 2");
}

TEST_F(LevelEndTest, ALevelWonAndLeftOnItsPanelResumesInTheNextAndNextGoesOnFromThere) {
    EnterLevel(2);
    WinByHand();
    ASSERT_TRUE(Shown("HUD/LevelComplete"));
    const int secondCurrency = GameController::Instance->secondCurrency;
    StartAgain();
    EXPECT_EQ(SceneIndex(), 3);
    EXPECT_EQ(GameController::Instance->currentLevel, 3);
    EXPECT_EQ(GameController::Instance->progressedLevels, 3);
    EXPECT_EQ(GameController::Instance->secondCurrency, secondCurrency) << "the reward was kept once";

    // A NEXT pressed before the quit would have gone to the same level, and only once.
    EnterLevel(2);
    WinByHand();
    Tap("HUD/LevelComplete/NextButton");
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 2));
    EXPECT_EQ(GameController::Instance->currentLevel, 3);
}

TEST_F(LevelEndTest, AFinishedTutorialWhoseProgressStayedBehindGoesOnToTheFirstLevel) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 1);
    PlayerPrefs::SetInt("currentLevel", 1);
    PlayerPrefs::SetInt("progressedLevels", 1);
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
    RunSeconds(1.5f);
    EXPECT_EQ(GameController::Instance->currentLevel, 2);
    EXPECT_EQ(LevelLabel(), "LEVEL 2");
}

// Both orders: the base falls and then a late soldier brings the last towers down, and the
// level is won and then an enemy already on its way reaches the base.
TEST_F(LevelEndTest, ALevelEndsOnceWhicheverEndComesSecond) {
    for (const bool lostFirst : {true, false}) {
        SCOPED_TRACE(lostFirst ? "lost, then the towers fall" : "won, then the base is hit");
        EnterLevel(2);
        if (lostFirst) LoseByHand();
        else WinByHand();
        const int money = GameController::Instance->currentMoney;
        const int secondCurrency = GameController::Instance->secondCurrency;
        const int level = GameController::Instance->currentLevel;
        if (lostFirst) {
            for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>())
                tower->TakeDamage(1000);
        } else {
            for (int hit = 0; hit < 20; ++hit) Battle()->TakeDamage(5);
        }
        RunSeconds(1);
        EXPECT_NE(Shown("HUD/LevelComplete"), Shown("HUD/LevelFailed")) << "one end panel";
        EXPECT_EQ(Shown("HUD/LevelComplete"), !lostFirst);
        EXPECT_EQ(GameController::Instance->currentMoney, money) << "no tower pays after the end";
        EXPECT_EQ(GameController::Instance->secondCurrency, secondCurrency) << "the reward is paid once";
        EXPECT_EQ(GameController::Instance->currentLevel, level);
    }
}

}  // namespace
