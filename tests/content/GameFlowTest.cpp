// The road a new player takes: boot, the tutorial played by hand, and on to the first level.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

class GameFlowTest : public ContentTest {
protected:
    Kiv_Part* BoardPart(int index = 0) {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return static_cast<int>(records.size()) > index ? records[index].part.get() : nullptr;
    }
    int TutorialIndex() { return Kiv_TutorialController::Instance ? Kiv_TutorialController::Instance->tutIndex : -1; }
};

TEST_F(GameFlowTest, AFirstStartGoesFromBootToTheTutorial) {
    EXPECT_EQ(SceneIndex(), 0);
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("HUD/StartScreen/PlayButton"));
    EXPECT_FALSE(Shown("Tutorial/Hints")) << "no hint covers the title";
    EXPECT_EQ(PlayerPrefs::GetInt("LastScene", 0), 1);
    EXPECT_EQ(GameController::Instance->currentMoney, 250) << "the tutorial pays for its first lessons";
    Tap("HUD/StartScreen/PlayButton");
    EXPECT_TRUE(Shown("Tutorial/Hints/Block_0"));
}

TEST_F(GameFlowTest, TheTutorialPlayedByHandEndsWithTutorialDoneAndSceneTwo) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    Tap("HUD/StartScreen/PlayButton");

    // Block 0: buy a battery.
    Tap("HUD/Shop/BatteryButton");
    RunSeconds(0.2f);
    EXPECT_EQ(TutorialIndex(), 1);
    Kiv_Part* first = BoardPart();
    ASSERT_TRUE(first);

    // Block 1: dock it in a lane socket; the cannon starts firing and the towers wake.
    GameObject* socket = Find("Strip_1/Slot_0");
    Drag(first->gameObject(), socket);
    RunSeconds(0.2f);
    EXPECT_EQ(socket->GetComponent<Kiv_Slot>()->slottedPart.get(), first);
    EXPECT_EQ(TutorialIndex(), 2);
    EXPECT_TRUE(Zun_BattleController::Instance->IsBattleStarted());

    // Block 2 ends by itself once the fight has been watched.
    ASSERT_TRUE(RunUntil([&] { return TutorialIndex() == 3; }, 10));

    // Blocks 3 and 4: buy again and merge onto the docked battery.
    Tap("HUD/Shop/BatteryButton");
    RunSeconds(0.2f);
    EXPECT_EQ(TutorialIndex(), 4);
    Kiv_Part* second = BoardPart();
    ASSERT_TRUE(second);
    Drag(second->gameObject(), first->gameObject());
    RunSeconds(0.3f);
    EXPECT_EQ(TutorialIndex(), 5);
    Kiv_Part* merged = socket->GetComponent<Kiv_Slot>()->slottedPart.get();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->partLevel, 2);

    // Block 5: the level-2 soldiers take the tower down.
    ASSERT_TRUE(RunUntil([&] { return Shown("HUD/LevelComplete/NextButton"); }, 240));
    EXPECT_TRUE(PlayerPrefs::HasKey("TutorialDone"));
    Tap("HUD/LevelComplete/NextButton");
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 2));
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 0), 2);
    RunSeconds(1.5f);
    // The merged battery came along in its socket.
    Kiv_Slot* carried = Find("Strip_1/Slot_0")->GetComponent<Kiv_Slot>();
    ASSERT_TRUE(carried->slottedPart);
    EXPECT_EQ(carried->slottedPart->partLevel, 2);
}

TEST_F(GameFlowTest, ALaterStartSkipsTheTutorialToTheLastLevelEntered) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 4);
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 4; }, 5));
}

TEST_F(GameFlowTest, EveryLevelBeginsWithABatteryOrTheMoneyForOne) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 3);
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 5));
    RunSeconds(0.2f);
    EXPECT_EQ(GameController::Instance->currentMoney, 0);
    ASSERT_EQ(Kiv_GridController::Instance->UsedSlots(), 1) << "an empty save gets a free battery";
    EXPECT_EQ(BoardPart()->type, Kiv_PartType::Soldier);
}

}  // namespace
