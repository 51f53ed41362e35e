// The board as a player meets it: buy, drag, merge and dock through the pointer and the camera.
#include <gtest/gtest.h>

#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/ui/Button.hpp"
#include "progress/GameController.hpp"

namespace {

// Follows whole journeys rather than single rules, so a mistake in handing a part over between
// cell, socket and partner shows up even if each step works alone.
class PlayerRoadTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Enough for two batteries at 100 and 150, with 750 left over.
        Build({.money = 1000});
    }

    // Three frames pass so that the new part lies in its cell before a test asks for its pixel.
    void BuyBattery() {
        BoardFixture::Tap(engine, f.batteryButton->button.get());
        engine.RunFrames(3);
    }
    // Null for a part without a cell, which includes one docked in a socket.
    const Kiv_GridSlotItem* Record(const Kiv_Part* part) { return f.grid->RecordOf(part); }
};

TEST_F(PlayerRoadTest, BuyTwoMergeThenDockIntoASocket) {
    BuyBattery();
    BuyBattery();
    EXPECT_EQ(f.settings.gc->currentMoney, 1000 - 100 - 150);
    Kiv_Part* first = f.PartOn(0);
    Kiv_Part* second = f.PartOn(1);
    // Both must exist before they are dereferenced and dragged.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform()->parent(), f.cells[0]->transform());
    EXPECT_EQ(f.grid->UsedSlots(), 2);

    // Drag the second battery onto the first and let go.
    const Ref<Kiv_Part> dropped = first;
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(second->gameObject()),
                              BoardFixture::PixelOf(first->gameObject()));
    engine.RunFrames(2);

    EXPECT_FALSE(dropped) << "the part dropped on is gone";
    ASSERT_EQ(f.grid->addedParts.size(), 1u);
    Kiv_Part* merged = f.grid->addedParts[0].part.get();
    // The survivor is the dragged object itself, not a new one, so pointers to it held from before
    // the merge stay valid.
    ASSERT_EQ(merged, second);
    EXPECT_EQ(merged->partLevel, 2);
    EXPECT_EQ(merged->levelTxt->text, "Lvl 2");
    // It moves from its own cell 1 to the partner's cell 0, and cell 1 becomes free, as the flags
    // below confirm.
    EXPECT_EQ(f.grid->addedParts[0].gridIndex, 0);
    EXPECT_EQ(merged->transform()->parent(), f.cells[0]->transform());
    EXPECT_TRUE((merged->transform()->localPosition() - Kiv_Part::kDockedOffset).sqrMagnitude() < 1e-6f);
    EXPECT_EQ(f.grid->slotOccupied, (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(f.grid->UsedSlots(), 1);
    EXPECT_EQ(merged->attachedGridSlot.get(), f.cells[0]);
    // Level 2 shows mesh 1, since meshes are indexed by level - 1.
    EXPECT_TRUE(merged->mergeLevelMeshes[1]->activeSelf());
    EXPECT_FALSE(merged->mergeLevelMeshes[0]->activeSelf());

    // Drag it into the strip's unlocked socket: docked at the first frame tick after the release.
    BoardFixture::Press(engine, BoardFixture::PixelOf(merged->gameObject()));
    BoardFixture::MoveTo(engine, BoardFixture::PixelOf(f.stripSocket->gameObject()));
    EXPECT_FALSE(f.stripSocket->slotted) << "not taken while still dragged";
    // Noted just before the release, so that exactly one refresh can be charged to the docking.
    const int refreshesBefore = f.strip->refreshes;
    BoardFixture::Release(engine);
    // Links, parent and records must be right as soon as Release returns. The local position is
    // checked three frames later.
    EXPECT_EQ(f.stripSocket->slottedPart.get(), merged);
    EXPECT_EQ(merged->transform()->parent(), f.stripSocket->transform());
    EXPECT_TRUE(merged->isUsed);
    EXPECT_EQ(merged->attachedCircuitSlot.get(), f.stripSocket);
    EXPECT_EQ(Record(merged), nullptr);
    EXPECT_EQ(f.grid->UsedSlots(), 0);
    EXPECT_EQ(f.strip->refreshes, refreshesBefore + 1);
    // Filling the strip's socket starts the battle, and does so once.
    EXPECT_EQ(BoardFixture::battleStarts, 1);
    engine.RunFrames(3);
    EXPECT_TRUE((merged->transform()->localPosition() - Kiv_Part::kDockedOffset).sqrMagnitude() < 1e-6f);
    EXPECT_FALSE(f.cells[0]->taken());
}

TEST_F(PlayerRoadTest, MergeOntoAPartInASocketKeepsTheMergedPartThere) {
    // Both are level 1 soldiers, so they can merge. The first starts on cell 0 and moves to the
    // socket, the second waits on cell 1.
    Kiv_Part* docked = f.Add(engine, Kiv_PartType::Soldier);
    Kiv_Part* dragged = f.Add(engine, Kiv_PartType::Soldier);
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(docked->gameObject()),
                              BoardFixture::PixelOf(f.stripSocket->gameObject()));
    engine.RunFrames(3);
    ASSERT_EQ(f.stripSocket->slottedPart.get(), docked);

    // Counted after the first docking, so that its refresh is left out. The check below asks for a
    // rise, not for an exact number.
    const int refreshesBefore = f.strip->refreshes;
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(dragged->gameObject()),
                              BoardFixture::PixelOf(docked->gameObject()));
    engine.RunFrames(3);

    // The dragged part inherits the socket from the one it absorbed, although it came from a cell.
    // It must therefore lose its grid record, or the count would still include a part that is no
    // longer on a cell.
    EXPECT_EQ(f.stripSocket->slottedPart.get(), dragged);
    EXPECT_TRUE(f.stripSocket->slotted);
    EXPECT_EQ(dragged->partLevel, 2);
    EXPECT_EQ(dragged->transform()->parent(), f.stripSocket->transform());
    EXPECT_TRUE(dragged->isUsed);
    EXPECT_EQ(Record(dragged), nullptr);
    EXPECT_TRUE(f.grid->addedParts.empty()) << "the dragged part's former cell is free";
    EXPECT_EQ(f.grid->UsedSlots(), 0);
    EXPECT_GT(f.strip->refreshes, refreshesBefore);
    EXPECT_TRUE((dragged->transform()->localPosition() - Kiv_Part::kDockedOffset).sqrMagnitude() < 1e-6f);
}

TEST_F(PlayerRoadTest, MergeFromASocketOntoACellKeepsOneRecordThere) {
    // This lamp frees cell 0 when it docks. The three soldiers then take cells 0 to 2 and the
    // second lamp cell 3, with no gap before it.
    Kiv_Part* fromSocket = f.Add(engine, Kiv_PartType::Lamp);
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(fromSocket->gameObject()),
                              BoardFixture::PixelOf(f.circuitSocket->gameObject()));
    engine.RunFrames(3);
    ASSERT_EQ(f.circuitSocket->slottedPart.get(), fromSocket);
    // Fill cells 0..3 so the partner lies on cell 3.
    for (int i = 0; i < 3; ++i) f.Add(engine, Kiv_PartType::Soldier);
    Kiv_Part* onCell3 = f.Add(engine, Kiv_PartType::Lamp);
    ASSERT_EQ(f.grid->RecordOf(onCell3)->gridIndex, 3);

    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(fromSocket->gameObject()),
                              BoardFixture::PixelOf(onCell3->gameObject()));
    engine.RunFrames(3);

    // Guards the dereference below, as a docked part has no record until the merge gives it the
    // partner's cell.
    ASSERT_NE(f.grid->RecordOf(fromSocket), nullptr);
    EXPECT_EQ(f.grid->RecordOf(fromSocket)->gridIndex, 3);
    EXPECT_EQ(fromSocket->partLevel, 2);
    EXPECT_EQ(f.grid->UsedSlots(), static_cast<int>(f.grid->addedParts.size()));
    // Three soldiers and the merged lamp. A fifth entry would mean that the absorbed lamp's record
    // had stayed next to the new one.
    EXPECT_EQ(f.grid->addedParts.size(), 4u);
    // The socket and the part each keep their own side of the docking, and both have to be
    // cleared.
    EXPECT_FALSE(f.circuitSocket->slotted);
    EXPECT_FALSE(fromSocket->isUsed);
    EXPECT_EQ(fromSocket->attachedCircuitSlot.get(), nullptr);
    EXPECT_EQ(fromSocket->transform()->parent(), f.cells[3]->transform());

    // A third lamp merged into the result keeps it on cell 3.
    Kiv_Part* second = f.Add(engine, Kiv_PartType::Lamp, 2);
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(second->gameObject()),
                              BoardFixture::PixelOf(fromSocket->gameObject()));
    engine.RunFrames(3);
    EXPECT_EQ(second->partLevel, 3);
    EXPECT_EQ(f.grid->RecordOf(second)->gridIndex, 3);
    EXPECT_EQ(f.grid->UsedSlots(), 4);
}

}  // namespace
