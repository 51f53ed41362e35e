// A part just made by a merge can be taken up again at once and merged with its new twin: the
// merge's pop plays on the part's look, so the part's reach over the twin below it stays the
// same while it swells and shrinks. On the real level, at every frame from the merge on.
#include "ContentTest.hpp"

#include <sstream>

#include "board/Kiv_Part.hpp"
#include "platform/app/AutomationDriver.hpp"

namespace {

class MergeAgainTest : public ContentTest, public ::testing::WithParamInterface<int> {
protected:
    bool Run(const std::string& step) {
        const bool done = driver->RunStep(step, ++line);
        EXPECT_TRUE(done) << step << ": " << driver->lastError();
        return done;
    }
    static int LevelOn(int cell) {
        GameObject* part = Find("Board/Cell_" + std::to_string(cell) + "/Battery(Clone)");
        return part ? part->GetComponent<Kiv_Part>()->partLevel : 0;
    }
    std::ostringstream out;
    std::unique_ptr<AutomationDriver> driver;
    int line = 0;
};

TEST_P(MergeAgainTest, AMergedPartTakenUpAtOnceMergesWithItsTwin) {
    EnterLevelAsReturningPlayer();
    driver = std::make_unique<AutomationDriver>(*engine, out);
    for (int i = 0; i < 4 && LevelOn(3) == 0; ++i) {
        ASSERT_TRUE(Run("key Z"));
    }
    for (int cell = 0; cell < 4; ++cell) ASSERT_EQ(LevelOn(cell), 1) << "cell " << cell;
    ASSERT_TRUE(Run("drag-object Board/Cell_2/Battery(Clone) Board/Cell_3/Battery(Clone)"));
    ASSERT_TRUE(Run("frames 40"));
    ASSERT_EQ(LevelOn(3), 2);

    ASSERT_TRUE(Run("drag-object Board/Cell_0/Battery(Clone) Board/Cell_1/Battery(Clone)"));
    ASSERT_EQ(LevelOn(1), 2);
    if (GetParam() > 0) {
        ASSERT_TRUE(Run("frames " + std::to_string(GetParam())));
    }
    ASSERT_TRUE(Run("drag-object Board/Cell_1/Battery(Clone) Board/Cell_3/Battery(Clone)"));
    ASSERT_TRUE(Run("frames 10"));
    EXPECT_EQ(LevelOn(3), 3) << "taken up " << GetParam() << " frames after its merge";
    EXPECT_EQ(LevelOn(1), 0);
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheMerge, MergeAgainTest, ::testing::Range(0, 12));

}  // namespace
