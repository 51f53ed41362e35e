// After the merge lesson the tutorial shows the circuit once: its sockets, the battery that
// powers the lamps, the lamps that earn; a step the player has already done is passed over, and
// the tutorial's own last hint waits for the tour and then comes back.
#include "ContentTest.hpp"

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/flow/CircuitTour.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

// Plays the tutorial by taps and drags up to the merge of two batteries, then checks which circuit
// step is on screen as sockets are filled. PlayToTheMerge has to run first: it buys and merges the
// batteries and leaves the tutorial index at 5. DockInCircuit buys a part and drags it to a
// socket, and ShownStep reads the outcome from the scene's objects. Purchases are picked up
// through the board's last record, so nothing else may be added between the tap and that look.
class CircuitTourTest : public ContentTest {
protected:
    static Kiv_Part* NewestBoardPart() {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return records.empty() ? nullptr : records.back().part.get();
    }
    static std::string Step(int i) { return "Tutorial/CircuitTour/Step_" + std::to_string(i); }
    static int ShownStep() {
        int shown = -1;
        // The scan goes on after a hit, so two steps on screen together fail the expectation; with
        // none shown the result stays -1.
        for (int i = 0; i < CircuitTour::kSteps; ++i)
            if (Shown(Step(i))) {
                EXPECT_EQ(shown, -1) << "one step at a time";
                shown = i;
            }
        return shown;
    }
    // The tutorial up to the end of the merge lesson; `beforeMerge` runs with the second battery bought.
    void PlayToTheMerge(const std::function<void()>& beforeMerge = [] {}) {
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
        RunSeconds(0.5f);
        Tap("HUD/StartScreen/PlayButton");
        Tap("HUD/Shop/BatteryButton");
        Kiv_Part* first = NewestBoardPart();
        Drag(first->gameObject(), Find("Strip_1/Slot_0"));
        // The balance is overwritten so that the second purchase does not depend on what the first
        // one left.
        GameController::Instance->currentMoney = 2000;
        Tap("HUD/Shop/BatteryButton");
        // Taken before `beforeMerge` runs, since that may buy parts of its own and so change which
        // record is last.
        Kiv_Part* second = NewestBoardPart();
        beforeMerge();
        EXPECT_EQ(ShownStep(), -1) << "no circuit hint before the merge";
        Drag(second->gameObject(), first->gameObject());
        RunSeconds(0.2f);
        ASSERT_EQ(Kiv_TutorialController::Instance->tutIndex, 5);
    }
    void DockInCircuit(Kiv_PartType type, const std::string& socket) {
        Tap(type == Kiv_PartType::Lamp ? "HUD/Shop/LampButton" : "HUD/Shop/BatteryButton");
        Kiv_Part* part = NewestBoardPart();
        ASSERT_TRUE(part && part->type == type);
        Drag(part->gameObject(), Find(socket));
        ASSERT_TRUE(Find(socket)->GetComponent<Kiv_Slot>()->slotted) << socket;
    }
};

TEST_F(CircuitTourTest, EachStepShowsOnceAfterTheMergeAndTheLastHintComesBack) {
    PlayToTheMerge();
    EXPECT_EQ(ShownStep(), CircuitTour::kSockets);
    EXPECT_TRUE(Shown("Tutorial/Hints/Block_5")) << "the tutorial goes on as it always does";
    EXPECT_FALSE(Shown("Tutorial/Hints/Block_5/Hint")) << "its hint waits for the tour";

    // No input is given during this wait: the sockets step gives way by itself, while the battery
    // step lasts until a battery is docked.
    ASSERT_TRUE(RunUntil([] { return ShownStep() == CircuitTour::kBattery; }, 6)) << "the sockets, then the battery";
    GameController::Instance->currentMoney = 5000;
    DockInCircuit(Kiv_PartType::Soldier, "Circuit/Socket_0");
    engine->RunFrames(2);
    EXPECT_EQ(ShownStep(), CircuitTour::kLamps) << "a docked battery ends its step";
    DockInCircuit(Kiv_PartType::Lamp, "Circuit/Lamp_0");
    engine->RunFrames(2);
    EXPECT_EQ(ShownStep(), -1) << "the tour is over";
    EXPECT_TRUE(Shown("Tutorial/Hints/Block_5/Hint")) << "and the tutorial's last hint is back";
    RunSeconds(20);
    EXPECT_EQ(ShownStep(), -1) << "no step comes up twice";
}

TEST_F(CircuitTourTest, StepsThePlayerHasDoneArePassedOver) {
    PlayToTheMerge([&] {
        GameController::Instance->currentMoney = 5000;
        DockInCircuit(Kiv_PartType::Soldier, "Circuit/Socket_0");
    });
    engine->RunFrames(2);
    EXPECT_EQ(ShownStep(), CircuitTour::kLamps) << "with the battery docked, only the lamps are left to show";
    // No lamp is docked in this test, so the lamps step has to leave the screen without having
    // been done.
    EXPECT_TRUE(RunUntil([&] { return PlayerPrefs::HasKey("TutorialDone"); }, 300));
    EXPECT_EQ(ShownStep(), -1) << "the end panel has the screen";
}

}  // namespace
