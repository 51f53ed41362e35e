/*
 * Drives the tutorial controller through its blocks, by direct calls and by the scene's events,
 * and reads back tutIndex, the active blocks and PlayerPrefs. Each ended block moves the index on,
 * a started one is shown, and the last ending stores TutorialDone. A key that is already stored
 * when the board starts makes the controller skip to the level scene instead.
 */
#include <gtest/gtest.h>

#include "board/Kiv_TutorialController.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

class Kiv_TutorialControllerTest : public BoardTest {};

TEST_F(Kiv_TutorialControllerTest, EndingEveryBlockStoresTheKey) {
    Build({.tutorialBlocks = 5});
    Kiv_TutorialController* t = f.tutorial;
    EXPECT_TRUE(f.tutorialBlocks[0]->activeSelf());
    // The key is looked for before each ending, so with five blocks it may appear only once the
    // fifth has ended.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(PlayerPrefs::HasKey("TutorialDone")) << i;
        t->OnBlockEnded(i == 2 ? 99 : 0);  // the argument is ignored
        t->OnBlockStarted(-7);
    }
    EXPECT_EQ(t->tutIndex, 5);
    for (GameObject* block : f.tutorialBlocks) EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone", 0), 1);
    // Calls past the end must leave the index at 5 rather than step beyond the last block.
    t->OnBlockEnded(0);
    t->OnBlockStarted(0);
    EXPECT_EQ(t->tutIndex, 5);
}

TEST_F(Kiv_TutorialControllerTest, SceneEventsDriveTheBlocks) {
    Build({.tutorialBlocks = 3});
    f.tutorial->tutBlockEnded[0].Invoke(0);
    f.tutorial->tutBlockStarted[1].Invoke(0);
    EXPECT_EQ(f.tutorial->tutIndex, 1);
    EXPECT_FALSE(f.tutorialBlocks[0]->activeSelf());
    EXPECT_TRUE(f.tutorialBlocks[1]->activeSelf());
}

TEST_F(Kiv_TutorialControllerTest, FewerBlocksThanEventsIsNoCrash) {
    Build({.tutorialBlocks = 3});
    // One block is left in the list, yet three endings still take tutIndex to 3 and store the key,
    // so the count does not rest on the length of tutBlocks.
    f.tutorial->tutBlocks.resize(1);
    f.tutorial->OnBlockEnded(0);
    f.tutorial->OnBlockStarted(0);
    f.tutorial->OnBlockEnded(0);
    f.tutorial->OnBlockEnded(0);
    EXPECT_EQ(f.tutorial->tutIndex, 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("TutorialDone"));
}

TEST_F(Kiv_TutorialControllerTest, AFreshTutorialShowsBlockZeroAndClearsTheMoney) {
    Build({.money = 500, .tutorialBlocks = 4});
    EXPECT_TRUE(f.tutorialBlocks[0]->activeSelf());
    EXPECT_EQ(f.settings.gc->currentMoney, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney", -1), 0);
}

TEST_F(Kiv_TutorialControllerTest, AFinishedTutorialGoesStraightToTheFirstLevel) {
    int built = -1;
    std::vector<SceneManager::Entry> scenes;
    for (int i = 0; i < 3; ++i) scenes.push_back({"Scene" + std::to_string(i), [&built, i](Scene&) { built = i; }});
    engine.sceneManager().SetBuildList(scenes);
    ResetGameServices();
    // The key has to be in the store before the board is built and its first frame runs, or the
    // tutorial would open at block 0.
    PlayerPrefs::SetInt("TutorialDone", 1);
    engine.NewScene("Tutorial", 1);
    Debug::Capture log;
    f = BoardFixture::Build({.money = 500, .tutorialBlocks = 4});
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("Tutorial Skipped"));
    EXPECT_EQ(f.settings.gc->currentMoney, 0);
    EXPECT_FALSE(f.tutorialBlocks[0]->activeSelf());
    engine.RunFrames(1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

}  // namespace
