// Lessons the levels give when they are needed: the floor boost at the first hit on the base of a
// player who has not boosted yet, and the upgrades on the panel of a lost level.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "board/Kiv_GridController.hpp"
#include "platform/time/Time.hpp"

namespace {

class LessonsTest : public ContentTest {
protected:
    void StartTheFight() {
        EnterLevelAsReturningPlayer();
        GameObject* battery = Kiv_GridController::Instance->AddPart(Kiv_PartType::Soldier, 1, false);
        engine->RunFrames(30);
        Drag(battery, Find("Strip_1/Slot_0"));
        RunSeconds(0.5f);
    }
    void TapTheFloor() { TapPixel(Pixel({3.0f, 0, 1.5f})); }
};

TEST_F(LessonsTest, TheFirstHitOnTheBaseTeachesTheBoostUntilThePlayerBoosts) {
    StartTheFight();
    EXPECT_FALSE(Shown("HUD/Lessons/BoostLesson"));
    Zun_BattleController::Instance->TakeDamage(1);
    engine->RunFrames(2);
    ASSERT_TRUE(Shown("HUD/Lessons/BoostLesson")) << "the first hit teaches the boost";
    TapTheFloor();
    EXPECT_GT(Time::timeScale(), 1.01f) << "the tap the banner asks for reaches the floor";
    engine->RunFrames(1);
    EXPECT_FALSE(Shown("HUD/Lessons/BoostLesson")) << "the boost ends the lesson";
    RunSeconds(2);
    Zun_BattleController::Instance->TakeDamage(1);
    engine->RunFrames(2);
    EXPECT_FALSE(Shown("HUD/Lessons/BoostLesson")) << "once a level";
}

TEST_F(LessonsTest, APlayerWhoBoostsBeforeAnyHitIsNotTaught) {
    StartTheFight();
    TapTheFloor();
    RunSeconds(2);
    Zun_BattleController::Instance->TakeDamage(1);
    engine->RunFrames(2);
    EXPECT_FALSE(Shown("HUD/Lessons/BoostLesson"));
}

TEST_F(LessonsTest, ALostLevelPointsAtTheUpgradesAndTheBannerGivesWayToItsPanel) {
    StartTheFight();
    Zun_BattleController::Instance->TakeDamage(1);
    engine->RunFrames(2);
    ASSERT_TRUE(Shown("HUD/Lessons/BoostLesson"));
    Zun_BattleController::Instance->TakeDamage(100000);  // the base falls
    engine->RunFrames(2);
    EXPECT_TRUE(Shown("HUD/LevelFailed/UpgradeHint"));
    EXPECT_FALSE(Shown("HUD/Lessons/BoostLesson")) << "nothing of the game floats over the end panel";
}

}  // namespace
