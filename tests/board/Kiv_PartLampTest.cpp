#include <gtest/gtest.h>

#include "board/Kiv_Part.hpp"
#include "fixtures/CircuitTest.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"

namespace {

class Kiv_PartLampTest : public CircuitTest {
protected:
    // Lights every half second for `seconds`, checking that the lamp never goes dark between.
    void KeepLit(Kiv_Part* lamp, float seconds) {
        for (float t = 0; t < seconds - 1e-3f; t += 0.5f) {
            lamp->SetIllumination(true);
            engine.RunSeconds(0.5f);
            ASSERT_TRUE(lamp->isEmitting);
            ASSERT_TRUE(lamp->canEmit);
        }
    }
};

TEST_F(Kiv_PartLampTest, ALampLitOncePaysAtOnceAndNothingAfterItGoesDark) {
    LampFixture l = LampFixture::Build();
    Debug::Capture log;

    l.lamp->SetIllumination(true);
    EXPECT_EQ(money(), 30);
    EXPECT_TRUE(l.lamp->isEmitting);
    EXPECT_TRUE(l.lamp->canEmit);
    EXPECT_EQ(l.lamp->currentIncomeRate, 30);
    EXPECT_EQ(l.lamp->maxIncomeRate, 30);
    EXPECT_EQ(l.BulbColor(0), LampFixture::kLit);
    EXPECT_EQ(l.BulbColor(1), LampFixture::kLit);
    EXPECT_TRUE(l.incomeFX->activeSelf());
    EXPECT_EQ(l.fade->currentState(), "IncomeTxt_Fade");
    EXPECT_EQ(l.incomeText->text, "+$30");

    engine.RunSeconds(0.9f);
    EXPECT_TRUE(l.lamp->isEmitting);
    engine.RunSeconds(0.2f);
    // Dark, but it still counts as emitting for the revoke period of its level.
    EXPECT_FALSE(l.lamp->isEmitting);
    EXPECT_TRUE(l.lamp->canEmit);
    EXPECT_EQ(l.BulbColor(0), LampFixture::kUnlit);
    EXPECT_FALSE(l.incomeFX->activeSelf());

    engine.RunSeconds(4.8f);
    EXPECT_TRUE(l.lamp->canEmit);
    EXPECT_FALSE(log.Contains("Lamp emmitance stopped"));
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(l.lamp->canEmit);
    EXPECT_EQ(log.Count("Lamp emmitance stopped"), 1);

    engine.RunSeconds(10);
    EXPECT_EQ(money(), 30);
    // The shared assets stay as they were: only the bulbs' own materials changed.
    EXPECT_EQ(l.litMat->color(), LampFixture::kLit);
    EXPECT_EQ(l.unlitMat->color(), LampFixture::kUnlit);
}

TEST_F(Kiv_PartLampTest, ALampLitEveryHalfSecondStaysLitAndPaysEveryTwoSeconds) {
    LampFixture l = LampFixture::Build();
    // Lightings at 0, 0.5, … 6.5 s: lit throughout, dark at 7.5 s.
    l.lamp->SetIllumination(true);
    engine.RunSeconds(0.5f);
    KeepLit(l.lamp, 2.5f);
    // The income text fades in again at each lighting (the last, half a second ago, is half way
    // through its one-second fade), while the money keeps to one paying loop.
    EXPECT_TRUE(l.incomeFX->activeSelf());
    EXPECT_EQ(l.fade->currentState(), "IncomeTxt_Fade");
    EXPECT_NEAR(l.fade->normalizedTime(), 0.5f, 0.01f);
    KeepLit(l.lamp, 4);
    EXPECT_EQ(l.incomeText->text, "+$30");
    // One payment at once and one every two seconds: at 0, 2, 4 and 6 s. A paying loop per
    // lighting would have paid for every one of the 14 lightings over and over.
    EXPECT_EQ(money(), 4 * 30);
    engine.RunSeconds(0.6f);
    EXPECT_FALSE(l.lamp->isEmitting);
    engine.RunSeconds(10);
    EXPECT_EQ(money(), 4 * 30);
}

TEST_F(Kiv_PartLampTest, ALampRelitWhileFadingKeepsTheRevokeThatIsRunning) {
    LampFixture l = LampFixture::Build();
    Debug::Capture log;
    l.lamp->SetIllumination(true);
    engine.RunSeconds(3);  // dark since 1 s: its revoke period runs out at 6 s
    ASSERT_FALSE(l.lamp->isEmitting);
    ASSERT_TRUE(l.lamp->canEmit);
    for (int i = 0; i < 6; ++i) {  // lightings from 3 s to 5.5 s
        l.lamp->SetIllumination(true);
        engine.RunSeconds(i < 5 ? 0.5f : 0.7f);
    }
    // 6.2 s: lit since 3 s, yet no longer counting as emitting.
    EXPECT_TRUE(l.lamp->isEmitting);
    EXPECT_FALSE(l.lamp->canEmit);
    EXPECT_EQ(log.Count("Lamp emmitance stopped"), 1);

    // The next lighting makes it count again; dark at 7.2 s, its new revoke runs out at 12.2 s.
    l.lamp->SetIllumination(true);
    EXPECT_TRUE(l.lamp->canEmit);
    engine.RunSeconds(5.8f);
    EXPECT_FALSE(l.lamp->isEmitting);
    EXPECT_TRUE(l.lamp->canEmit);
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(l.lamp->canEmit);
    EXPECT_EQ(log.Count("Lamp emmitance stopped"), 2);
}

TEST_F(Kiv_PartLampTest, SwitchingOffALampByCallChangesNothing) {
    LampFixture idle = LampFixture::Build();
    idle.lamp->SetIllumination(false);
    EXPECT_FALSE(idle.lamp->isEmitting);
    EXPECT_FALSE(idle.lamp->canEmit);
    EXPECT_EQ(idle.BulbColor(0), LampFixture::kUnlit);
    EXPECT_EQ(money(), 0);

    LampFixture lit = LampFixture::Build();
    lit.lamp->SetIllumination(true);
    engine.RunSeconds(0.5f);
    lit.lamp->SetIllumination(false);
    EXPECT_TRUE(lit.lamp->isEmitting);
    EXPECT_EQ(money(), 30);
    // Nor does it keep the lamp lit any longer.
    engine.RunSeconds(0.6f);
    EXPECT_FALSE(lit.lamp->isEmitting);
    EXPECT_EQ(idle.BulbColor(0), LampFixture::kUnlit);
}

TEST_F(Kiv_PartLampTest, TheRateRisesFromThirtyToSeventyFiveOverTenLevels) {
    const int rates[] = {30, 35, 40, 45, 50, 55, 60, 65, 70, 75};
    for (int level = 1; level <= 10; ++level) {
        LampFixture l = LampFixture::Build(level);
        EXPECT_EQ(l.lamp->CalculateIncomeRate(), rates[level - 1]) << "level " << level;
        money() = 0;
        l.lamp->SetIllumination(true);
        EXPECT_EQ(money(), rates[level - 1]) << "level " << level;
        EXPECT_EQ(l.incomeText->text, "+$" + std::to_string(rates[level - 1]));
    }
    // A part with a single level earns the base rate whatever its level reads.
    LampFixture single = LampFixture::Build(4);
    single.lamp->maxLevel = 1;
    EXPECT_EQ(single.lamp->CalculateIncomeRate(), 30);
}

TEST_F(Kiv_PartLampTest, TheRevokePeriodShortensWithTheLevel) {
    struct Case {
        int level;
        float period;
    };
    for (Case c : {Case{1, 5}, Case{5, 3.2222222f}, Case{10, 1}, Case{12, 1}}) {
        SCOPED_TRACE(c.level);
        LampFixture l = LampFixture::Build(std::min(c.level, 10));
        l.lamp->partLevel = c.level;
        EXPECT_NEAR(l.lamp->RevokePeriod(), c.period, 1e-4f);

        l.lamp->SetIllumination(true);
        engine.RunSeconds(1.05f);
        ASSERT_FALSE(l.lamp->isEmitting);
        engine.RunSeconds(c.period - 0.1f);
        EXPECT_TRUE(l.lamp->canEmit);
        engine.RunSeconds(0.15f);
        EXPECT_FALSE(l.lamp->canEmit);
    }
}

TEST_F(Kiv_PartLampTest, LampsLightOnTheirOwn) {
    LampFixture a = LampFixture::Build();
    LampFixture b = LampFixture::Build();
    a.lamp->SetIllumination(true);
    EXPECT_EQ(a.BulbColor(0), LampFixture::kLit);
    EXPECT_EQ(b.BulbColor(0), LampFixture::kUnlit);
    EXPECT_FALSE(b.incomeFX->activeSelf());
    EXPECT_FALSE(b.lamp->isEmitting);
}

TEST_F(Kiv_PartLampTest, AHiddenLampGoesDarkAndCannotBeLit) {
    LampFixture l = LampFixture::Build();
    l.lamp->SetIllumination(true);
    l.lamp->gameObject()->SetActive(false);
    // Its timers stopped with it: without going dark it would count as lit for ever.
    EXPECT_FALSE(l.lamp->isEmitting);
    EXPECT_FALSE(l.lamp->canEmit);
    EXPECT_EQ(l.BulbColor(0), LampFixture::kUnlit);

    Debug::Capture log;
    l.lamp->SetIllumination(true);
    EXPECT_FALSE(l.lamp->isEmitting);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(money(), 30);

    l.lamp->gameObject()->SetActive(true);
    l.lamp->SetIllumination(true);
    EXPECT_TRUE(l.lamp->isEmitting);
    EXPECT_EQ(money(), 60);
    engine.RunSeconds(1.1f);
    EXPECT_FALSE(l.lamp->isEmitting);
}

TEST_F(Kiv_PartLampTest, BatteryBobPlaysWhenThePartHasTheAnimation) {
    LampFixture plain = LampFixture::Build(1, Kiv_PartType::Soldier);
    plain.lamp->BatteryBob();  // no animation: nothing happens

    f.battery->BatteryBob();
    EXPECT_EQ(f.batteryAnim->currentState(), "Kiv_Battery_Bob");
    EXPECT_EQ(f.batteryAnim->stateTime(), 0);
}

}  // namespace
