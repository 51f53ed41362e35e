/*
 * Tests the board's record of which part lies in which cell, through adding, removing, dragging,
 * docking and the developer keys. The grid keeps a list of records, a count and a flag per cell,
 * while each cell also knows its own part; every one of these must change together. Most tests
 * therefore end with ExpectConsistent. Drags go through simulated pointer input, so they exercise
 * the same path as a player's.
 */
#include <gtest/gtest.h>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/render/TextLabel.hpp"
#include "progress/GameController.hpp"

namespace {

using Type = Kiv_PartType;

class Kiv_GridControllerTest : public BoardTest {
protected:
    // The records hold together: one per part, the count matches, occupancy follows them.
    void ExpectConsistent() {
        // The record list is the reference: the count must equal its length, and the flags are
        // rebuilt from it and compared whole, so a flag left set on an emptied cell fails as well.
        EXPECT_EQ(f.grid->UsedSlots(), static_cast<int>(f.grid->addedParts.size()));
        std::vector<bool> occupied(BoardFixture::kCells, false);
        for (const auto& item : f.grid->addedParts) occupied[item.gridIndex] = true;
        EXPECT_EQ(f.grid->slotOccupied, occupied);
    }
    void Drop(Kiv_Part* part, Vector3 at) {
        // The part is picked up at its own pixel and released at that of the target. The two
        // frames afterwards let the drop settle before anything is checked.
        BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(part->gameObject()), BoardFixture::Pixel(at));
        engine.RunFrames(2);
    }
    Vector3 CellPosition(int i) { return f.cells[i]->transform()->position(); }
};

TEST_F(Kiv_GridControllerTest, AddsFillTheLowestFreeCell) {
    EXPECT_EQ(f.grid->MaxSlots(), 9);
    Kiv_Part* a = f.Add(engine, Type::Soldier);
    Kiv_Part* b = f.Add(engine, Type::Lamp);
    Kiv_Part* c = f.Add(engine, Type::Transformer);
    EXPECT_EQ(f.grid->RecordOf(a)->gridIndex, 0);
    EXPECT_EQ(f.grid->RecordOf(b)->gridIndex, 1);
    EXPECT_EQ(f.grid->RecordOf(c)->gridIndex, 2);
    EXPECT_EQ(b->attachedGridSlot.get(), f.cells[1]);
    EXPECT_EQ(b->type, Type::Lamp);
    EXPECT_TRUE(f.cells[1]->taken());
    EXPECT_EQ(f.cells[1]->slottedPart.get(), b);

    // Removing the middle part leaves a hole between cells 0 and 2. The next part has to fill it
    // rather than go to cell 3, which shows that the search starts from the lowest cell each time.
    b->RemovePart();
    engine.RunFrames(2);
    EXPECT_FALSE(f.cells[1]->taken()) << "a cell whose part is destroyed in place frees itself";
    Kiv_Part* d = f.Add(engine, Type::Soldier);
    EXPECT_EQ(f.grid->RecordOf(d)->gridIndex, 1);
    EXPECT_EQ(f.cells[1]->slottedPart.get(), d);
    ExpectConsistent();
}

TEST_F(Kiv_GridControllerTest, AFullBoardMakesNothing) {
    // No frame runs between the calls, so AddPart has to claim its cell at once and not leave that
    // to a later update.
    for (int i = 0; i < 9; ++i) ASSERT_NE(f.grid->AddPart(Type::Soldier, 1, false), nullptr);
    const auto before = f.grid->addedParts.size();
    // On a full board the call returns null and adds no record, so a caller has to check the
    // result.
    EXPECT_EQ(f.grid->AddPart(Type::Lamp, 1, true), nullptr);
    EXPECT_EQ(f.grid->addedParts.size(), before);
    ExpectConsistent();
}

TEST_F(Kiv_GridControllerTest, AddPartAboveLevelOneShowsTheLevel) {
    Kiv_Part* part = f.Add(engine, Type::Soldier, 4);
    EXPECT_EQ(part->partLevel, 4);
    EXPECT_EQ(part->levelTxt->text, "Lvl 4");
}

TEST_F(Kiv_GridControllerTest, DraggingToAFreeCellMovesTheRecord) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    Drop(part, CellPosition(5));
    EXPECT_EQ(f.grid->RecordOf(part)->gridIndex, 5);
    EXPECT_EQ(part->transform()->parent(), f.cells[5]->transform());
    // A move changes the index of the existing record; it neither adds one nor uses a second cell.
    EXPECT_EQ(f.grid->UsedSlots(), 1);
    EXPECT_FALSE(f.grid->slotOccupied[0]);
    EXPECT_FALSE(f.cells[0]->taken());
    EXPECT_TRUE(f.cells[5]->taken());
    ExpectConsistent();
}

TEST_F(Kiv_GridControllerTest, ATakenCellIgnoresADrop) {
    Kiv_Part* a = f.Add(engine, Type::Soldier);
    Kiv_Part* b = f.Add(engine, Type::Lamp);
    // Lamp and soldier cannot merge, so this drop tests only that the cell is taken.
    Drop(b, CellPosition(0));
    EXPECT_EQ(f.grid->RecordOf(a)->gridIndex, 0);
    EXPECT_EQ(f.grid->RecordOf(b)->gridIndex, 1);
    EXPECT_EQ(b->transform()->parent(), f.cells[1]->transform());
    ExpectConsistent();
}

TEST_F(Kiv_GridControllerTest, DockingIntoASocketAndBackOntoACell) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    // The lamp stays on the board throughout and shows that docking removes one record and not the
    // others.
    f.Add(engine, Type::Lamp);
    Drop(part, f.circuitSocket->transform()->position());
    // A part in a circuit socket has no record on the grid, so RecordOf gives null and its cell is
    // free again.
    EXPECT_EQ(f.grid->RecordOf(part), nullptr);
    EXPECT_EQ(f.grid->UsedSlots(), 1);
    ExpectConsistent();

    Drop(part, CellPosition(7));
    ASSERT_NE(f.grid->RecordOf(part), nullptr);
    EXPECT_EQ(f.grid->RecordOf(part)->gridIndex, 7);
    // Coming back has to undo the docking on both sides, the part's link and used flag and the
    // socket's own flag, or the socket would go on refusing or counting a part that has left.
    EXPECT_EQ(part->attachedCircuitSlot.get(), nullptr);
    EXPECT_FALSE(part->isUsed);
    EXPECT_FALSE(f.circuitSocket->slotted);
    EXPECT_EQ(f.grid->UsedSlots(), 2);
    ExpectConsistent();
}

TEST_F(Kiv_GridControllerTest, DeveloperKeysAddAFreeBatteryAndLamp) {
    engine.input().TapKey(KeyCode::Z);
    engine.RunFrames(1);
    engine.input().TapKey(KeyCode::X);
    engine.RunFrames(3);
    ASSERT_EQ(f.grid->addedParts.size(), 2u);
    EXPECT_EQ(f.grid->addedParts[0].part->type, Type::Soldier);
    EXPECT_EQ(f.grid->addedParts[1].part->type, Type::Lamp);
    // The balance is still 0, so neither key charged for its part.
    EXPECT_EQ(f.settings.gc->currentMoney, 0);
}

TEST_F(Kiv_GridControllerTest, RecordKeepingOperationsAreSafeOnStrangers) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    // Neither removal may touch the one real record, which is still found at cell 0 below.
    f.grid->RemoveSlot(nullptr);
    f.grid->RemoveSlot(f.circuitSocket->GetComponent<Kiv_Part>());
    // A transform that is not a cell counts as cell 0.
    f.grid->DockPart(part, f.circuitSocket->transform());
    EXPECT_EQ(f.grid->RecordOf(part)->gridIndex, 0);
    ExpectConsistent();
}

}  // namespace
