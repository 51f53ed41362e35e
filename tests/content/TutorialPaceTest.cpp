// The tutorial played slowly, at a normal pace and as fast as the pointer can go: whatever the
// pace, every hint asks for what is still to do, the merge lesson comes up before the merge,
// and the tutorial ends with "TutorialDone".
#include "ContentTest.hpp"

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/flow/CircuitTour.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {

struct Pace {
    const char* name;
    bool waitForHint;  // acts only once the hint for the action is up
    float dawdle;      // seconds more before acting
};

const Pace kPaces[] = {
    {"Slow", true, 3.0f},
    {"Normal", true, 0.3f},
    {"AsFastAsTheDriverCan", false, 0},
};

class TutorialPaceTest : public ContentTest, public ::testing::WithParamInterface<Pace> {
protected:
    static int Index() { return Kiv_TutorialController::Instance->tutIndex; }
    static std::string BlockPath(int block) { return "Tutorial/Hints/Block_" + std::to_string(block); }
    static Kiv_Part* NewestBoardPart() {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return records.empty() ? nullptr : records.back().part.get();
    }

    // Before each action: at this pace, wait for its hint, then dawdle.
    void Before(int block) {
        const Pace& pace = GetParam();
        if (pace.waitForHint) {
            ASSERT_TRUE(RunUntil([&] { return Shown(BlockPath(block)); }, 30)) << "block " << block;
        }
        RunSeconds(pace.dawdle);
    }
    // A hint shown must be the current block's, and no other block is shown.
    void ExpectOnlyCurrentHint() {
        for (int block = 0; block < Kiv_TutorialController::Instance->BlockCount(); ++block)
            EXPECT_EQ(Shown(BlockPath(block)), block == Index()) << "block " << block;
    }
};

TEST_P(TutorialPaceTest, EveryPaceReachesTheMergeLessonAndTheEnd) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(GetParam().waitForHint ? 1.0f : 0.2f);
    EXPECT_FALSE(Shown("Tutorial/Hints")) << "no hint before PLAY";
    Tap("HUD/StartScreen/PlayButton");

    Before(0);
    Tap("HUD/Shop/BatteryButton");
    ExpectOnlyCurrentHint();
    Kiv_Part* first = NewestBoardPart();
    ASSERT_TRUE(first);

    Before(1);
    Drag(first->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_EQ(Find("Strip_1/Slot_0")->GetComponent<Kiv_Slot>()->slottedPart.get(), first);
    ExpectOnlyCurrentHint();

    Before(3);
    Tap("HUD/Shop/BatteryButton");
    Kiv_Part* second = NewestBoardPart();
    ASSERT_TRUE(second);
    EXPECT_EQ(Index(), 4) << "with the second battery bought, the merge lesson is up";
    EXPECT_TRUE(Shown(BlockPath(4)));
    ExpectOnlyCurrentHint();

    Before(4);
    Drag(second->gameObject(), first->gameObject());
    RunSeconds(0.2f);
    EXPECT_EQ(second->partLevel, 2);
    EXPECT_EQ(Index(), 5) << "the merge ended the merge lesson";
    ExpectOnlyCurrentHint();

    // The circuit tour that follows the merge is read to its end before the level is won: each
    // of its hints comes up while no end panel has the screen.
    bool tourShown[CircuitTour::kSteps] = {};
    EXPECT_TRUE(RunUntil(
        [&] {
            for (int step = 0; step < CircuitTour::kSteps; ++step)
                tourShown[step] = tourShown[step] || (Shown("Tutorial/CircuitTour/Step_" + std::to_string(step)) &&
                                                      !Shown("HUD/LevelComplete"));
            return PlayerPrefs::HasKey("TutorialDone");
        },
        300));
    EXPECT_TRUE(Shown("HUD/LevelComplete/NextButton"));
    for (int step = 0; step < CircuitTour::kSteps; ++step)
        EXPECT_TRUE(tourShown[step]) << "the circuit tour's hint " << step << " never came up";
}

INSTANTIATE_TEST_SUITE_P(Paces, TutorialPaceTest, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<Pace>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
