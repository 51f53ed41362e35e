/*
 * Tests a single part on the board: its level and the model and label that show it, merging with a
 * twin, the way back after a failed drop, the tutorial step and removal. The drag tests press,
 * move and release a simulated pointer. While a part is held over a twin it is armed with that
 * twin, and the release then either merges the two or sends the dragged part home to its cell.
 * Parts fill cells in the order they are added, which is why the first has index 0 and the second
 * index 1.
 */
#include <gtest/gtest.h>

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"

namespace {

using Type = Kiv_PartType;

// The squared distance is compared, so the tolerance is a thousandth of a unit.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-6f; }

class Kiv_PartTest : public BoardTest {
protected:
    void DragOnto(Kiv_Part* dragged, Kiv_Part* onto) {
        // Both pixels are taken before the drag begins, while each part still lies in its cell.
        BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(dragged->gameObject()),
                                  BoardFixture::PixelOf(onto->gameObject()));
        engine.RunFrames(2);
    }
};

TEST_F(Kiv_PartTest, CreationTakesTheLevelModelsAndTheDragComponent) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    EXPECT_EQ(part->maxLevel, 10);
    EXPECT_EQ(part->movement.get(), part->GetComponent<GrabObjectToMove>());
    // A new part is at level 1 and shows model 0, so its animator has to come from that model.
    EXPECT_EQ(part->anim.get(), part->mergeLevelMeshes[0]->GetComponentInChildren<Animator>());
}

TEST_F(Kiv_PartTest, SetCustomUpgradeLevelShowsOneModelAndTheLabel) {
    Kiv_Part* part = f.Add(engine, Type::Lamp);
    part->SetCustomUpgradeLevel(1);
    EXPECT_EQ(part->levelTxt->text, "Lvl 1");
    part->SetCustomUpgradeLevel(10);
    EXPECT_EQ(part->levelTxt->text, "MAX");
    EXPECT_EQ(part->partLevel, 10);
    EXPECT_EQ(part->partValue, 10);
    // Level n shows model n - 1 and hides the others, so level 10 leaves only index 9 active.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(part->mergeLevelMeshes[i]->activeSelf(), i == 9) << i;
    // The animator has to move on to the newly shown model, or animations would play on a hidden
    // one.
    EXPECT_EQ(part->anim.get(), part->mergeLevelMeshes[9]->GetComponentInChildren<Animator>(true));
}

TEST_F(Kiv_PartTest, AnOutOfRangeLevelIsReportedAndClamped) {
    Kiv_Part* part = f.Add(engine, Type::Lamp);
    // The capture starts after the part is made, so the single line expected below comes from the
    // level call.
    Debug::Capture log;
    part->SetCustomUpgradeLevel(14);
    EXPECT_EQ(part->partLevel, 10);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Debug::Level::Error);
}

struct MergeCase {
    const char* name;
    Type draggedType;
    int draggedLevel;
    Type ontoType;
    int ontoLevel;
    bool merges;
};

// Each MergeCase becomes a test of its own with a fresh board, named after its first field.
class MergeRuleTest : public Kiv_PartTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeRuleTest, OnlyTwinsBelowTheTopLevelMerge) {
    const MergeCase& c = GetParam();
    // The order matters: the target gets cell 0 and the dragged part cell 1, and the indexes
    // checked below tell a merge from a return.
    Kiv_Part* onto = f.Add(engine, c.ontoType, c.ontoLevel);
    Kiv_Part* dragged = f.Add(engine, c.draggedType, c.draggedLevel);
    // A merge destroys the target, so its end is seen through a Ref; the plain pointer is used
    // again only where no merge happens.
    const Ref<Kiv_Part> ontoRef = onto;
    DragOnto(dragged, onto);
    if (c.merges) {
        EXPECT_FALSE(ontoRef);
        // The dragged part is the one that survives. It gains one level and takes over the cell of
        // its twin.
        EXPECT_EQ(dragged->partLevel, c.draggedLevel + 1);
        EXPECT_EQ(f.grid->RecordOf(dragged)->gridIndex, 0);
        // Nine onto nine reaches level 10, whose label reads MAX instead of a number.
        EXPECT_EQ(dragged->levelTxt->text,
                  dragged->partLevel == 10 ? std::string("MAX") : "Lvl " + std::to_string(dragged->partLevel));
    } else {
        EXPECT_TRUE(ontoRef);
        EXPECT_EQ(dragged->partLevel, c.draggedLevel);
        EXPECT_EQ(onto->partLevel, c.ontoLevel);
        // Back where it was: released over a taken cell, it returns home.
        EXPECT_EQ(f.grid->RecordOf(dragged)->gridIndex, 1);
        EXPECT_EQ(dragged->transform()->parent(), f.cells[1]->transform());
        EXPECT_TRUE(Near(dragged->transform()->localPosition(), Kiv_Part::kDockedOffset));
    }
    EXPECT_EQ(f.grid->UsedSlots(), static_cast<int>(f.grid->addedParts.size()));
}

// Two cases merge and three are refused, each for one reason: both at the top level, different
// types, or different levels. The top-level pair matters because a merge there would lead to level
// 11, for which there is no model.
INSTANTIATE_TEST_SUITE_P(Cases, MergeRuleTest,
                         ::testing::Values(MergeCase{"ThreeOntoThree", Type::Soldier, 3, Type::Soldier, 3, true},
                                           MergeCase{"NineOntoNineGivesMax", Type::Transformer, 9, Type::Transformer, 9,
                                                     true},
                                           MergeCase{"TopLevelsNeverArm", Type::Soldier, 10, Type::Soldier, 10, false},
                                           MergeCase{"LampOntoBattery", Type::Lamp, 2, Type::Soldier, 2, false},
                                           MergeCase{"LampsOfTwoLevels", Type::Lamp, 1, Type::Lamp, 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Kiv_PartTest, MovingAwayFromATwinDisarms) {
    Kiv_Part* onto = f.Add(engine, Type::Soldier);
    Kiv_Part* dragged = f.Add(engine, Type::Soldier);
    // Press and MoveTo are used apart here because the armed state has to be read while the part
    // is still held.
    BoardFixture::Press(engine, BoardFixture::PixelOf(dragged->gameObject()));
    BoardFixture::MoveTo(engine, BoardFixture::PixelOf(onto->gameObject()));
    EXPECT_TRUE(dragged->armed());
    EXPECT_EQ(dragged->toMergePart.get(), onto);
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({-6, 0, 9}));  // open board, no cell
    // Leaving the twin has to clear the armed state, or the release over open board would still
    // merge the two.
    EXPECT_FALSE(dragged->armed());
    BoardFixture::Release(engine);
    engine.RunFrames(2);
    EXPECT_EQ(onto->partLevel, 1);
    EXPECT_EQ(dragged->partLevel, 1);
    // Released over nothing: back at its docked spot under the cell it still belongs to.
    EXPECT_EQ(dragged->transform()->parent(), f.cells[1]->transform());
    EXPECT_TRUE(Near(dragged->transform()->localPosition(), Kiv_Part::kDockedOffset));
}

TEST_F(Kiv_PartTest, AReleasedPartIsBackAtTheEndOfTheReleaseFrame) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    BoardFixture::Press(engine, BoardFixture::PixelOf(part->gameObject()));
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({-6, 0, 9}));
    BoardFixture::Release(engine);
    // No frame is run after Release, unlike in DragOnto, so a return spread over later frames
    // would fail here.
    EXPECT_EQ(part->transform()->parent(), f.cells[0]->transform());
    EXPECT_TRUE(Near(part->transform()->localPosition(), Kiv_Part::kDockedOffset));
}

TEST_F(Kiv_PartTest, ADraggedPartHoversAtItsDragHeight) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    BoardFixture::Press(engine, BoardFixture::PixelOf(part->gameObject()));
    for (Vector3 at : {Vector3{-4, 0, 5}, Vector3{2, 0, -1}, Vector3{5, 0, -9}}) {
        BoardFixture::MoveTo(engine, BoardFixture::Pixel(at), 2);
        // The pointer aims at points on the ground at height 0, yet the part keeps its own drag
        // height wherever it is moved.
        EXPECT_FLOAT_EQ(part->transform()->position().y, Kiv_Part::kDragHeight);
    }
    BoardFixture::Release(engine);
}

TEST_F(Kiv_PartTest, AMergePlaysItsEffectAndMovesTheTutorialOnlyAtItsBlock) {
    // Index 2 shows that a merge during another step leaves the tutorial where it is; only at
    // index 4 does it advance, to 5. Build makes a new board for each round.
    for (int index : {2, 4}) {
        Build({.tutorialBlocks = 6, .tutorialIndex = index});
        Kiv_Part* onto = f.Add(engine, Type::Soldier);
        Kiv_Part* dragged = f.Add(engine, Type::Soldier);
        DragOnto(dragged, onto);
        ASSERT_EQ(dragged->partLevel, 2);
        EXPECT_TRUE(dragged->mergeFX->isPlaying());
        EXPECT_EQ(f.tutorial->tutIndex, index == 4 ? 5 : index) << index;
        if (index == 4) {
            // Advancing hides the finished block and shows the next, so the two never stand
            // together.
            EXPECT_FALSE(f.tutorialBlocks[4]->activeSelf());
            EXPECT_TRUE(f.tutorialBlocks[5]->activeSelf());
        }
    }
}

TEST_F(Kiv_PartTest, RemovePartLeavesTheBoardAndDestroysThePart) {
    Kiv_Part* part = f.Add(engine, Type::Lamp);
    const Ref<Kiv_Part> ref = part;
    part->RemovePart();
    // The record goes at once, before any frame has run, while the object itself is gone only
    // after the next one. The Ref was taken beforehand to see that.
    EXPECT_EQ(f.grid->RecordOf(part), nullptr);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.grid->UsedSlots(), 0);
}

}  // namespace
