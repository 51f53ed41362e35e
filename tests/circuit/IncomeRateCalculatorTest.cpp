/*
 * Checks the estimate of income per second and its label. Parts go onto the calculator's active
 * list, the engine runs until the next recount, and the tests read the summed lamp income, the
 * transformer multiplier and the estimate. Listeners of OnCollectShotTimes supply the shot times.
 * The estimate is (1 + multiplier) × the sum of the reciprocal times × the lamp income, so without
 * samples it stays 0.
 */
#include <gtest/gtest.h>

#include "CircuitSceneTest.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/IncomeRateCalculator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/ui/Text.hpp"

namespace {

using Type = Kiv_PartType;

class IncomeRateCalculatorTest : public CircuitSceneTest {
protected:
    void SetUp() override {
        CircuitSceneTest::SetUp();
        StartScene();
        // The calculator raises this event when it recounts a non-empty list, so the counter tells
        // NextUpdate that a recount has taken place.
        f.income->OnCollectShotTimes.AddListener([this] { ++updates; });
    }
    // Runs until the estimator has recounted a non-empty list once more.
    void NextUpdate() {
        const int before = updates;
        // The limit of 200 frames turns a recount that never comes into a failed assertion instead
        // of an endless loop.
        for (int frame = 0; frame < 200 && updates == before; ++frame) engine.RunFrames(1);
        ASSERT_GT(updates, before);
    }
    const std::string& Label() const { return f.board.settings.incomeRateTxt->text; }
    Kiv_Part* Lamp(int rate) {
        Kiv_Part* lamp = f.board.Add(engine, Type::Lamp, 1);
        lamp->canEmit = true;
        lamp->currentIncomeRate = rate;
        return lamp;
    }
    Kiv_Part* Transformer(int level) {
        Kiv_Part* transformer = f.board.Add(engine, Type::Transformer, level);
        transformer->isTransformerActive = true;
        return transformer;
    }

    int updates = 0;
};

TEST_F(IncomeRateCalculatorTest, AnEmptyListShowsNothingEarned) {
    for (int second = 0; second < 3; ++second) {
        // The text is spoiled before each pass, so the label passes only if the calculator writes
        // it again every time, even with nothing listed.
        f.board.settings.incomeRateTxt->text = "stale";
        engine.RunSeconds(1.05f);
        EXPECT_EQ(Label(), "$0/s");
        EXPECT_EQ(f.income->income(), 0);
    }
}

TEST_F(IncomeRateCalculatorTest, APartIsListedOnce) {
    Kiv_Part* lamp = Lamp(30);
    Kiv_Part* other = Lamp(30);
    f.income->AddSlot(lamp);
    f.income->AddSlot(lamp);
    EXPECT_EQ(f.income->activeSlottedParts.size(), 1u);
    // Removing a part that was never added must leave the list alone, although it equals the
    // listed one in type, level and rate.
    f.income->RemoveSlot(other);
    EXPECT_EQ(f.income->activeSlottedParts.size(), 1u);
    f.income->RemoveSlot(lamp);
    EXPECT_TRUE(f.income->activeSlottedParts.empty());
}

TEST_F(IncomeRateCalculatorTest, TransformersWeighTheLampsButNoSamplesMeanNoEstimate) {
    f.income->AddSlot(Lamp(30));
    f.income->AddSlot(Transformer(3));
    // The soldier is listed too but adds nothing: income stays at the lamp's 30 and the multiplier
    // at the transformer's 1.6.
    f.income->AddSlot(f.board.Add(engine, Type::Soldier, 4));
    NextUpdate();
    EXPECT_EQ(f.income->income(), 30);
    EXPECT_FLOAT_EQ(f.income->multiplier(), 1.6f);
    EXPECT_EQ(f.income->estimate(), 0.0f);
    engine.RunFrames(1);
    EXPECT_EQ(Label(), "$0/s");
}

TEST_F(IncomeRateCalculatorTest, ADestroyedHeadEntryEndsThatCount) {
    Kiv_Part* doomed = Lamp(30);
    f.income->AddSlot(doomed);
    f.income->AddSlot(Lamp(30));
    Object::Destroy(doomed->gameObject());
    engine.RunFrames(1);
    // The recount that meets the destroyed entry at the head drops it and stops there, so the
    // living lamp behind it is not summed until the following recount.
    NextUpdate();
    EXPECT_EQ(f.income->activeSlottedParts.size(), 1u);
    EXPECT_EQ(f.income->income(), 0);
    NextUpdate();
    EXPECT_EQ(f.income->income(), 30);
}

TEST_F(IncomeRateCalculatorTest, SamplesTurnTheLampsIntoAnIncomePerSecond) {
    f.income->OnCollectShotTimes.AddListener([this] {
        // Samples pushed while the event is being raised count in that same update, which empties
        // the list afterwards.
        f.income->shotTimes.push_back(2);
        f.income->shotTimes.push_back(4);
    });
    f.income->AddSlot(Lamp(30));
    f.income->AddSlot(Transformer(3));
    Debug::Capture log;
    NextUpdate();
    engine.RunFrames(1);
    // (1 + 1.6) × (1/2 + 1/4) × 30
    EXPECT_FLOAT_EQ(f.income->estimate(), 58.5f);
    // The label drops the fraction: 58.5 is shown as 58.
    EXPECT_EQ(Label(), "$58/s");
    EXPECT_TRUE(log.Contains("Sum of times - 6"));
    EXPECT_TRUE(log.Contains("Sum of reciprocals - 0.75"));
    EXPECT_TRUE(f.income->shotTimes.empty());
}

// With nothing registered nothing earns: the next update reads 0, whatever was on show.
TEST_F(IncomeRateCalculatorTest, AnEmptiedListReadsZero) {
    f.income->OnCollectShotTimes.AddListener([this] { f.income->shotTimes.push_back(1); });
    Kiv_Part* lamp = Lamp(30);
    f.income->AddSlot(lamp);
    NextUpdate();
    // Without a transformer the multiplier is 1, so the lamp's 30 counts twice.
    EXPECT_FLOAT_EQ(f.income->estimate(), 60.0f);  // (1 + 1) × 1/1 × 30
    f.income->RemoveSlot(lamp);
    engine.RunSeconds(1.05f);
    EXPECT_FLOAT_EQ(f.income->estimate(), 0.0f);
    EXPECT_EQ(f.income->income(), 0);
    EXPECT_EQ(Label(), "$0/s");
}

}  // namespace
