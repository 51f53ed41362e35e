/*
 * Drags parts onto the bin with simulated pointer input and checks the money paid, the grid's
 * records and the refund text. A test adds a part to the fixture, takes its pixel and the bin's,
 * and then plays the press, moves and release. Payment hangs on where the part is released, not on
 * the path it took, and the part leaves its cell or socket along with it.
 */
#include <gtest/gtest.h>

#include "board/Kiv_Bin.hpp"
#include "board/Kiv_GridController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLabel.hpp"
#include "progress/GameController.hpp"

namespace {

using Type = Kiv_PartType;

class Kiv_BinTest : public BoardTest {
protected:
    Vector2 BinPixel() { return BoardFixture::PixelOf(f.bin->gameObject()); }
};

TEST_F(Kiv_BinTest, RefundsDependOnTheKindOnly) {
    struct Case {
        Type type;
        int level;
        int refund;
    };
    // Lamp level 7 and Transformer levels 1 and 9 show that the level adds nothing. Starting from
    // 10, the balances read 60, 110, 1010 and 1010.
    for (Case c : {Case{Type::Soldier, 1, 50}, Case{Type::Lamp, 7, 100}, Case{Type::Transformer, 1, 1000},
                   Case{Type::Transformer, 9, 1000}}) {
        Build({.money = 10});
        Kiv_Part* part = f.Add(engine, c.type, c.level);
        // Taken before the drop, since the raw pointer cannot tell whether the part was destroyed;
        // the Ref turns false.
        const Ref<Kiv_Part> ref = part;
        BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(part->gameObject()), BinPixel());
        EXPECT_FALSE(ref);
        EXPECT_EQ(f.settings.gc->currentMoney, 10 + c.refund) << static_cast<int>(c.type) << " level " << c.level;
        EXPECT_TRUE(f.grid->addedParts.empty());
        EXPECT_EQ(f.grid->UsedSlots(), 0);
        EXPECT_TRUE(f.binFx->activeSelf());
        EXPECT_EQ(f.binFxText->text, "+$" + std::to_string(c.refund));
    }
    engine.RunSeconds(1.1f);
    EXPECT_FALSE(f.binFx->activeSelf()) << "the refund text shows for one second";
}

TEST_F(Kiv_BinTest, PassingOverTheBinDiscardsNothing) {
    Kiv_Part* part = f.Add(engine, Type::Lamp);
    // The drag is played step by step so that the part is still held while it crosses the bin.
    BoardFixture::Press(engine, BoardFixture::PixelOf(part->gameObject()));
    BoardFixture::MoveTo(engine, BinPixel());
    BoardFixture::MoveTo(engine, BoardFixture::Pixel({5, 0, -9}));
    BoardFixture::Release(engine);
    engine.RunFrames(2);
    // Released away from both bin and cells, the part still belongs to cell 0.
    EXPECT_EQ(f.grid->RecordOf(part)->gridIndex, 0);
    EXPECT_EQ(f.settings.gc->currentMoney, 0);
    // A later release elsewhere does not pay for it either.
    BoardFixture::Press(engine, BoardFixture::Pixel({5, 0, -9}));
    BoardFixture::Release(engine);
    EXPECT_EQ(f.settings.gc->currentMoney, 0);
}

TEST_F(Kiv_BinTest, APartFromASocketLeavesTheSocketWhenDiscarded) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(part->gameObject()),
                              BoardFixture::PixelOf(f.stripSocket->gameObject()));
    engine.RunFrames(2);
    // Without the docking, the discard below would only repeat the case of a part on a cell.
    ASSERT_EQ(f.stripSocket->slottedPart.get(), part);
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(part->gameObject()), BinPixel());
    engine.RunFrames(2);
    EXPECT_FALSE(f.stripSocket->slotted);
    EXPECT_EQ(f.settings.gc->currentMoney, 50);
    // Each release pays once: the discarded part is gone.
    BoardFixture::Press(engine, BinPixel());
    BoardFixture::Release(engine);
    // A second payment would read 100.
    EXPECT_EQ(f.settings.gc->currentMoney, 50);
}

}  // namespace
