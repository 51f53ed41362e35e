// A part lands in the holder it was let go over, at every phase of the frame against the
// physics steps (60 frames a second, 50 steps: one frame in six has no step), never in a holder
// it passed on the way.
#include "ContentTest.hpp"

#include <sstream>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/app/AutomationDriver.hpp"

namespace {

class DropPhaseTest : public ContentTest, public ::testing::WithParamInterface<int> {
protected:
    void Run(const std::string& line) {
        std::ostringstream out;
        AutomationDriver driver(*engine, out);
        ASSERT_TRUE(driver.RunStep(line, 1)) << line << ": " << driver.lastError();
    }
    static Kiv_Part* PartUnder(const std::string& holder) {
        GameObject* object = Find(holder);
        for (int i = 0; object && i < object->transform()->childCount(); ++i)
            if (auto* part = object->transform()->GetChild(i)->GetComponent<Kiv_Part>()) return part;
        return nullptr;
    }
};

TEST_P(DropPhaseTest, APartLandsWhereItIsLetGoAtEveryFramePhase) {
    EnterLevelAsReturningPlayer();
    Run("key X");
    Run("frames " + std::to_string(30 + GetParam()));
    Kiv_Part* lamp = PartUnder("Board/Cell_1");
    ASSERT_TRUE(lamp && lamp->type == Kiv_PartType::Lamp);
    Run("drag-object Board/Cell_1/Lamp(Clone) Circuit/Lamp_0");
    Run("frames 90");
    EXPECT_EQ(Find("Circuit/Lamp_0")->GetComponent<Kiv_Slot>()->slottedPart.get(), lamp);
    EXPECT_FALSE(Find("Circuit/Lamp_1")->GetComponent<Kiv_Slot>()->slotted);
    EXPECT_EQ(lamp->transform()->parent()->gameObject(), Find("Circuit/Lamp_0"));
    EXPECT_TRUE(lamp->isUsed);

    // Across the board: from the first cell over the second to the third.
    Kiv_Part* battery = PartUnder("Board/Cell_0");
    ASSERT_TRUE(battery);
    Run("drag-object Board/Cell_0/Battery(Clone) Board/Cell_2");
    Run("frames 90");
    EXPECT_EQ(battery->transform()->parent()->gameObject(), Find("Board/Cell_2"));
    EXPECT_EQ(Find("Board/Cell_2")->GetComponent<Kiv_GridSlot>()->slottedPart.get(), battery);
    EXPECT_FALSE(Find("Board/Cell_1")->GetComponent<Kiv_GridSlot>()->isUsed);
    EXPECT_FALSE(Find("Board/Cell_0")->GetComponent<Kiv_GridSlot>()->isUsed);
}

// A flick: the part is over its target in the frame before the release, at a phase that can
// leave the target's trigger a step behind. The holder it is let go over takes it all the same,
// and every holder's record agrees with where the part ended up.
TEST_P(DropPhaseTest, AFlickedPartLandsInTheHolderItIsLetGoOver) {
    struct Road {
        const char* from;  // where the lamp is dragged from (it starts on Board/Cell_1)
        const char* to;    // where it is flicked
        bool toSocket;
    };
    const Road roads[] = {{"Board/Cell_1", "Board/Cell_5", false},
                          {"Board/Cell_1", "Circuit/Lamp_0", true},
                          {"Circuit/Lamp_0", "Board/Cell_5", false}};
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.from) + " -> " + road.to + ", phase " + std::to_string(GetParam()));
        keptPrefs.DeleteAll();
        Files::Delete(Kiv_CircuitManager::SavePath());
        EnterLevelAsReturningPlayer();
        Run("key X");
        Run("frames 30");
        Kiv_Part* lamp = PartUnder("Board/Cell_1");
        ASSERT_TRUE(lamp && lamp->type == Kiv_PartType::Lamp);
        if (std::string(road.from) != "Board/Cell_1") {
            Run(std::string("drag-object Board/Cell_1/Lamp(Clone) ") + road.from);
            Run("frames 60");
            ASSERT_EQ(PartUnder(road.from), lamp);
        }
        Run("frames " + std::to_string(GetParam()));
        // Pressed, over the target in the next frame, let go in the one after.
        Run(std::string("drag-object ") + road.from + "/Lamp(Clone) " + road.to + " 1");
        Run("frames 90");
        ASSERT_TRUE(lamp->transform()->parent());
        EXPECT_EQ(lamp->transform()->parent()->gameObject(), Find(road.to));
        const auto* cell = Find(road.to)->GetComponent<Kiv_GridSlot>();
        const auto* socket = Find(road.to)->GetComponent<Kiv_Slot>();
        EXPECT_EQ(cell ? cell->slottedPart.get() : socket->slottedPart.get(), lamp);
        EXPECT_EQ(lamp->isUsed, road.toSocket);
        const auto* leftCell = Find(road.from)->GetComponent<Kiv_GridSlot>();
        const auto* leftSocket = Find(road.from)->GetComponent<Kiv_Slot>();
        EXPECT_FALSE(leftCell ? leftCell->isUsed : leftSocket->slotted) << road.from << " still counts the lamp";
        const Kiv_GridController& grid = *Kiv_GridController::Instance;
        EXPECT_EQ(grid.UsedSlots(), static_cast<int>(grid.addedParts.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, DropPhaseTest, ::testing::Range(0, 12));

}  // namespace
