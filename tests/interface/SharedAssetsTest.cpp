/*
 * Checks that assets asked for by the same type and name are one shared object, and which kinds go
 * back to their defaults when loaded again. References and direct pointers both write to that
 * object, so a change made through one is seen through the others.
 */
#include <gtest/gtest.h>

#include "interface/BoolVariable.hpp"
#include "interface/ENUMLanes.hpp"
#include "interface/FloatReference.hpp"
#include "interface/FloatVariable.hpp"
#include "interface/IntVariable.hpp"
#include "platform/time/Engine.hpp"

namespace {
class SharedAssetsTest : public ::testing::Test {
protected:
    Engine engine{EngineOptions{.installSystems = false}};  // the assets are the engine's
};
}  // namespace

TEST_F(SharedAssetsTest, FloatReferenceReadsAndWritesTheSharedValue) {
    FloatVariable* speed = SharedAssets::Get<FloatVariable>("Speed");
    speed->Value = 2.5f;
    FloatReference a{.useConstant = false, .Variable = speed};
    FloatReference b{.useConstant = false, .Variable = SharedAssets::Get<FloatVariable>("Speed")};
    EXPECT_FLOAT_EQ(a.Value(), 2.5f);
    a.SetValue(4);
    EXPECT_FLOAT_EQ(b.Value(), 4);
    EXPECT_FLOAT_EQ(speed->Value, 4);

    // A default reference holds its own constant, so writing 3 to it leaves the shared speed at 4.
    FloatReference fixed;
    EXPECT_FLOAT_EQ(fixed.Value(), 0);
    fixed.SetValue(3);
    EXPECT_FLOAT_EQ(fixed.Value(), 3);
    EXPECT_FLOAT_EQ(speed->Value, 4);
}

TEST_F(SharedAssetsTest, OnlyBoolAndLaneAssetsResetWhenLoadedAgain) {
    auto* lanes = SharedAssets::Get<ENUMLanes>("Lane");
    auto* flag = SharedAssets::Get<BoolVariable>("Flag");
    auto* count = SharedAssets::Get<IntVariable>("Count");
    EXPECT_EQ(lanes->CurrentLane, ENUMLanes::Lanes::CENTER);
    lanes->CurrentLane = ENUMLanes::Lanes::RIGHT;
    flag->Value = true;
    count->Value = 7;
    // Loading again puts the lane back to CENTER and the flag to false, while the count keeps its
    // 7.
    SharedAssets::EnableAll();
    EXPECT_EQ(lanes->CurrentLane, ENUMLanes::Lanes::CENTER);
    EXPECT_FALSE(flag->Value);
    EXPECT_EQ(count->Value, 7);
    EXPECT_EQ(SharedAssets::Get<IntVariable>("Count"), count) << "one asset per name for the whole run";
}
