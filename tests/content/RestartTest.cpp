// A restart is a new try of the level as it was entered: nothing a try earned or bought outlives
// it, whichever save ran during the try, and the tutorial starts again from its first lesson.
#include "ContentTest.hpp"
#include "HeldParts.hpp"

#include <tuple>
#include <vector>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "progress/GameController.hpp"

namespace {

using Held = HeldPart;

class RestartTest : public ContentTest {
protected:
    static std::vector<Held> Board() { return HeldParts(); }
    static int Money() { return GameController::Instance->currentMoney; }
    void Restart() {
        const Ref<GameController> before = GameController::Instance;
        Tap("HUD/Play/RestartButton");
        ASSERT_TRUE(RunUntil([&] { return !before && GameController::Instance; }, 2));
        RunSeconds(1.5f);  // restored parts settle, the free battery comes
    }
    // A try on the first level that earns the first tower's pay: the free battery in a lane.
    void EarnInTheFirstLevel() {
        if (Shown("HUD/StartScreen/PlayButton")) Tap("HUD/StartScreen/PlayButton");
        Kiv_Part* battery = Kiv_GridController::Instance->addedParts.back().part.get();
        Drag(battery->gameObject(), Find("Strip_1/Slot_0"));
        const int start = Money();
        ASSERT_TRUE(RunUntil([&] { return Money() > start; }, 60)) << "the try earns nothing";
    }
};

enum class SaveBefore { None, Pause, FocusLoss };

class RestartAfterSaveTest : public RestartTest, public ::testing::WithParamInterface<SaveBefore> {};

TEST_P(RestartAfterSaveTest, BringsBackTheLevelAsEnteredAndKeepsItAcrossAQuit) {
    EnterLevelAsReturningPlayer();
    const int entryMoney = Money();
    const std::vector<Held> entryBoard = Board();
    for (int round = 0; round < 2; ++round) {
        EarnInTheFirstLevel();
        if (GetParam() == SaveBefore::Pause) {
            engine->SendApplicationPause(true);
            engine->SendApplicationPause(false);
        } else if (GetParam() == SaveBefore::FocusLoss) {
            engine->SendApplicationFocus(false);
            engine->SendApplicationFocus(true);
        }
        Restart();
        EXPECT_EQ(Money(), entryMoney) << "round " << round;
        EXPECT_EQ(Board(), entryBoard) << "round " << round;
    }
    engine->SendApplicationQuit();
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
    RunSeconds(1.5f);
    EXPECT_EQ(Money(), entryMoney);
    EXPECT_EQ(Board(), entryBoard);
}

INSTANTIATE_TEST_SUITE_P(Saves, RestartAfterSaveTest,
                         ::testing::Values(SaveBefore::None, SaveBefore::Pause, SaveBefore::FocusLoss));

TEST_F(RestartTest, TheTutorialStartsAgainFromItsFirstLessonWithAnEmptyBoard) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(1.5f);
    const int startingMoney = Money();
    ASSERT_GT(startingMoney, 0);
    for (int round = 0; round < 3; ++round) {
        if (Shown("HUD/StartScreen/PlayButton")) Tap("HUD/StartScreen/PlayButton");
        Tap("HUD/Shop/BatteryButton");
        Tap("HUD/Shop/BatteryButton");
        ASSERT_EQ(Board().size(), 2u) << "round " << round;
        if (round == 1) {
            // A pause save during the tutorial, then a new run: the tutorial begins again too.
            engine->SendApplicationPause(true);
            engine->SendApplicationQuit();
            Start();
            ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
            RunSeconds(1.5f);
        } else {
            Restart();
        }
        EXPECT_TRUE(Board().empty()) << "round " << round;
        EXPECT_EQ(Money(), startingMoney) << "round " << round;
        EXPECT_EQ(Kiv_TutorialController::Instance->tutIndex, 0) << "round " << round;
    }
}

}  // namespace
