// The game answers the hand on the real scenes: a merge pops with a flash, a docked part settles,
// a floor tap shows its boost, a buy the full board refuses shakes its button and says so
// while changing nothing else, and a fallen tower collapses while its coins land on the counter.
#include "ContentTest.hpp"

#include "battle/Zun_EnemyTower.hpp"

#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/feedback/BoostTrail.hpp"
#include "content/feedback/FullBoardNotice.hpp"
#include "content/feedback/PartPunch.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

// Drives the tutorial scene and a returning player's level through taps and drags, then looks for
// each visual answer twice: right after the action, while it must be there, and again once enough
// time has run for it to be gone. The helpers read three places: the board's records for the part
// just bought, the effects layer for sparks counted by name, and a part's own punch component.
// Values that must change or stay put are read before the gesture, so the order of reading,
// tapping and running frames matters in each test.
class FeedbackTest : public ContentTest {
protected:
    // Takes the last record, since a bought part is added at the back; null when the board holds
    // none. A docked part has left these records, so it is not found here.
    static Kiv_Part* NewestBoardPart() {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return records.empty() ? nullptr : records.back().part.get();
    }
    // Counts direct children of the effects layer whose name matches exactly; the layer itself
    // must exist in the scene.
    static int Sparks(const std::string& name) {
        int n = 0;
        const Transform* layer = Find("HUD/Effects")->transform();
        for (int i = 0; i < layer->childCount(); ++i) n += layer->GetChild(i)->gameObject()->name == name ? 1 : 0;
        return n;
    }
    // A punch that has ended, or one of the other kind, counts as none, even if its component is
    // still on the part.
    static bool Punching(const Kiv_Part* part, PartPunch::Kind kind) {
        const PartPunch* punch = part->GetComponent<PartPunch>();
        return punch && punch->running() && punch->kind == kind;
    }
    void PlayTutorial() {
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
        RunSeconds(0.5f);
        Tap("HUD/StartScreen/PlayButton");
    }
};

TEST_F(FeedbackTest, ADockSettlesAndAMergePopsWithAFlash) {
    PlayTutorial();
    Tap("HUD/Shop/BatteryButton");
    Kiv_Part* first = NewestBoardPart();
    ASSERT_TRUE(first);
    Drag(first->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Find("Strip_1/Slot_0")->GetComponent<Kiv_Slot>()->slotted);
    EXPECT_TRUE(Punching(first, PartPunch::Kind::Settle)) << "the docked battery settles into its socket";
    RunSeconds(0.5f);
    EXPECT_EQ(first->transform()->localScale(), Vector3::one()) << "and is back at its size";

    // Enough money that the second buy cannot fail on its price.
    GameController::Instance->currentMoney = 1000;
    Tap("HUD/Shop/BatteryButton");
    Kiv_Part* second = NewestBoardPart();
    ASSERT_TRUE(second && second != first);
    engine->RunFrames(1);
    // A zero count before the drag ties the one flash counted later to the merge.
    ASSERT_EQ(Sparks("Flash"), 0);
    Drag(second->gameObject(), first->gameObject());
    // Two level 1 parts merge into one of level 2, so the level tells which of the pair was kept.
    Kiv_Part* merged = second->partLevel == 2 ? second : first;
    ASSERT_EQ(merged->partLevel, 2);
    EXPECT_TRUE(Punching(merged, PartPunch::Kind::Pop)) << "the merged part pops";
    EXPECT_EQ(Sparks("Flash"), 1) << "with one flash";
    RunSeconds(0.6f);
    EXPECT_EQ(merged->transform()->localScale(), Vector3::one());
    EXPECT_EQ(Sparks("Flash"), 0) << "the flash goes by itself";
}

TEST_F(FeedbackTest, AFloorTapShowsARingAndSpeedLinesWhileTheBoostLasts) {
    PlayTutorial();
    const auto* trail = Find("SceneHelpers")->GetComponent<BoostTrail>();
    ASSERT_TRUE(trail);
    const unsigned before = trail->linesShown();
    // The middle of the lanes, between the two strips: nothing there but the floor.
    TapPixel(Pixel({0, 0, 1.5f}));
    EXPECT_EQ(Sparks("BoostRing"), 1);
    EXPECT_GT(Time::timeScale(), 1.0f);
    EXPECT_GT(trail->linesShown(), before) << "speed lines stream while the game runs fast";
    RunSeconds(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Counts cannot be negative, so a sum of zero means both kinds are gone.
    EXPECT_EQ(Sparks("BoostRing") + Sparks("SpeedLine"), 0);
}

TEST_F(FeedbackTest, ABuyOnAFullBoardShakesTheButtonAndSaysTheBoardIsFull) {
    PlayTutorial();
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    while (grid->UsedSlots() < grid->MaxSlots()) ASSERT_TRUE(grid->AddPart(Kiv_PartType::Lamp, 1, false));
    // With money to spare, the full board is what refuses the buy, not the price.
    GameController::Instance->currentMoney = 5000;
    RunSeconds(0.2f);
    auto* button = Find("HUD/Shop/BatteryButton")->GetComponent<Kiv_BuyButton>();
    // Read after the board is filled and before the tap, so that any difference later comes from
    // the refused buy.
    const int cost = button->cost, purchases = button->purchases(),
              tutorialStep = Kiv_TutorialController::Instance->tutIndex;
    const Vector2 rest = RectTransform::Of(button->gameObject())->anchoredPosition;

    Tap("HUD/Shop/BatteryButton");
    EXPECT_NE(RectTransform::Of(button->gameObject())->anchoredPosition.x, rest.x) << "the button shakes";
    GameObject* notice = Find("HUD/Notices/Notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetComponentInChildren<Text>()->text, FullBoardNotice::kText);
    EXPECT_EQ(GameController::Instance->currentMoney, 5000);
    EXPECT_EQ(button->cost, cost);
    EXPECT_EQ(button->purchases(), purchases);
    EXPECT_EQ(grid->UsedSlots(), grid->MaxSlots());
    // A buy that succeeds can move the tutorial on, as from step 0 to 1; a refused one must not.
    EXPECT_EQ(Kiv_TutorialController::Instance->tutIndex, tutorialStep);

    // Tapped again while the first notice is still up.
    Tap("HUD/Shop/BatteryButton");
    engine->RunFrames(1);
    EXPECT_EQ(Find("HUD/Notices")->transform()->childCount(), 1) << "tapping on keeps one notice";
    RunSeconds(2);
    EXPECT_EQ(RectTransform::Of(button->gameObject())->anchoredPosition, rest) << "the button is back in its place";
    EXPECT_FALSE(Find("HUD/Notices/Notice")) << "the notice goes by itself";
}

TEST_F(FeedbackTest, AFallenTowerCollapsesAndItsCoinsBumpTheCounterAsTheyLand) {
    EnterLevelAsReturningPlayer();
    GameObject* battery = Kiv_GridController::Instance->AddPart(Kiv_PartType::Soldier, 1, false);
    engine->RunFrames(30);
    Drag(battery, Find("Strip_1/Slot_0"));
    RunSeconds(0.5f);
    auto* tower = Find("Area_0/Tower_0")->GetComponent<Zun_EnemyTower>();
    ASSERT_TRUE(tower);
    // Set directly so that the fall does not depend on a long fight.
    tower->hp = 1;  // the next soldier to reach it brings it down
    ASSERT_TRUE(RunUntil([&] { return Find("TowerRubble") != nullptr; }, 30));
    engine->RunFrames(1);
    EXPECT_TRUE(Find("TowerRubble")) << "the tower leaves rubble where it stood";
    EXPECT_GT(Sparks("Coin"), 0) << "its reward flies to the counter";
    const Transform* counter = Find("HUD/MoneyText")->transform();
    bool bumped = false;
    // The condition never holds, so this runs the full 1.5 seconds and serves only to sample the
    // counter along the way.
    RunUntil(
        [&] {
            // Once true it stays true, because the bump is brief: a scale of 1.06 in one sample is
            // enough, 1.04 is not.
            bumped = bumped || counter->localScale().x > 1.05f;
            return false;
        },
        1.5f);
    EXPECT_TRUE(bumped) << "the counter answers the coins that land";
    EXPECT_FLOAT_EQ(counter->localScale().x, 1.0f) << "and settles again";
    EXPECT_FALSE(Find("TowerRubble")) << "the rubble goes";
}

}  // namespace
