// A part lands in the holder it was let go over, at every phase of the frame against the
// physics steps (60 frames a second, 50 steps: one frame in six has no step), never in a holder
// it passed on the way.
#include "ContentTest.hpp"

#include <sstream>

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

INSTANTIATE_TEST_SUITE_P(Phases, DropPhaseTest, ::testing::Range(0, 12));

}  // namespace
