#include <gtest/gtest.h>

#include "platform/time/LiveFrameSteps.hpp"

// A live frame is played in steps no longer than a thirtieth of a second, all of its time
// together, up to the most steps a stall is caught up with.
TEST(LiveFrameSteps, SlowFramesRunAsShortStepsThatAddUpToTheirTime) {
    struct Case {
        float real;
        int count;
    };
    for (const Case c :
         {Case{1.0f / 60.0f, 1}, Case{1.0f / 30.0f, 1}, Case{2.0f / 30.0f, 2}, Case{0.1f, 3}, Case{0.25f, 8}}) {
        const LiveFrameSteps steps = LiveFrameSteps::For(c.real);
        EXPECT_EQ(steps.count, c.count) << c.real;
        EXPECT_LE(steps.seconds, LiveFrameSteps::kLongestStep + 1e-6f) << c.real;
        EXPECT_NEAR(steps.seconds * static_cast<float>(steps.count), c.real, 1e-6f) << c.real;
    }
    const LiveFrameSteps stall = LiveFrameSteps::For(2.0f);
    EXPECT_EQ(stall.count, LiveFrameSteps::kMostSteps);
    EXPECT_FLOAT_EQ(stall.seconds, 0.25f) << "the engine's longest frame caps the rest";
    EXPECT_EQ(LiveFrameSteps::For(0.0f).count, 1);
    EXPECT_EQ(LiveFrameSteps::For(0.0f).seconds, 0.0f);
}
