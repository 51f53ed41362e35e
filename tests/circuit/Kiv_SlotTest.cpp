/*
 * Plays a board through simulated presses, drags and frame ticks, and checks how sockets are
 * bought, filled, restored and emptied. A drop is released over a socket's pixel, frames then run
 * so the socket can react, and the test reads the socket, the part's parent and the grid's record
 * of the part. Money, battle starts and strip refreshes are counters that outlive a single step,
 * so a test sets them or reads them first and then compares.
 */
#include <gtest/gtest.h>

#include "board/Kiv_Bin.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLabel.hpp"
#include "progress/GameController.hpp"

namespace {

using Type = Kiv_PartType;

class Kiv_SlotTest : public BoardTest {
protected:
    Vector2 At(const Kiv_Slot* socket) { return BoardFixture::PixelOf(socket->gameObject()); }
    // Both ends of the drag become pixels at the moment of the call, so the part may start from
    // wherever it now rests. The two frames after the release let the socket react before the
    // caller checks it.
    void DropInto(Kiv_Part* part, const Kiv_Slot* socket) {
        BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(part->gameObject()), At(socket));
        engine.RunFrames(2);
    }
    void PressSocket(const Kiv_Slot* socket) {
        BoardFixture::Press(engine, At(socket));
        BoardFixture::Release(engine);
    }
};

TEST_F(Kiv_SlotTest, BuyingWithExactlyThePriceLeavesNothing) {
    struct Case {
        bool onStrip;
    };
    // The same purchase runs on a strip socket and on a circuit socket, since only the strip has a
    // refresh to count.
    for (Case c : {Case{true}, Case{false}}) {
        // One short of the price of 1500, so the press must change neither the lock nor the money.
        Build({.money = 1499});
        Kiv_Slot* socket = c.onStrip ? f.lockedStripSocket : f.lockedCircuitSocket;
        PressSocket(socket);
        EXPECT_FALSE(socket->isUnlocked);
        EXPECT_EQ(f.settings.gc->currentMoney, 1499);

        f.settings.gc->currentMoney = 1500;
        // Read just before the press, so refreshes from the build or the refused press are not
        // counted.
        const int refreshes = f.strip->refreshes;
        PressSocket(socket);
        EXPECT_TRUE(socket->isUnlocked);
        EXPECT_EQ(f.settings.gc->currentMoney, 0);
        EXPECT_TRUE(socket->unlockedTile->activeSelf());
        EXPECT_FALSE(socket->lockedTile->activeSelf());
        // Buying on the strip refreshes it exactly once; buying on the circuit leaves the strip
        // alone.
        EXPECT_EQ(f.strip->refreshes, refreshes + (c.onStrip ? 1 : 0));

        // Pressing an unlocked socket does nothing.
        f.settings.gc->currentMoney = 5000;
        PressSocket(socket);
        EXPECT_EQ(f.settings.gc->currentMoney, 5000);
    }
}

TEST_F(Kiv_SlotTest, ALockedSocketShowsItsPrice) {
    // Despite its name, the call leaves the locked tile showing. The price of 1500 reads with a
    // thousands separator.
    f.lockedCircuitSocket->ToggleSlotStatus();
    EXPECT_EQ(f.lockedCircuitSocket->priceTxt->text, "1,500");
    EXPECT_TRUE(f.lockedCircuitSocket->lockedTile->activeSelf());
    EXPECT_FALSE(f.lockedCircuitSocket->unlockedTile->activeSelf());
}

TEST_F(Kiv_SlotTest, ALockedSocketTakesNothingUntilBought) {
    // Enough for the price of 1500, so what keeps the part out at first is the lock and not the
    // money.
    Build({.money = 2000});
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    // Held over the locked socket and released: it goes home.
    DropInto(part, f.lockedStripSocket);
    EXPECT_FALSE(f.lockedStripSocket->slotted);
    EXPECT_EQ(f.grid->RecordOf(part)->gridIndex, 0);

    // Bought while a part rests inside its volume: taken at the next frame tick.
    part->transform()->SetParent(nullptr);
    // The part is placed by hand where a docked part would rest, without a pointer release. It is
    // unparented first so that it no longer hangs from its cell.
    part->transform()->SetPosition(f.lockedStripSocket->transform()->position() + Kiv_Part::kDockedOffset);
    // Three frames of overlap with a locked socket must dock nothing, which shows that the
    // purchase below makes the difference.
    engine.RunFrames(3);
    EXPECT_FALSE(f.lockedStripSocket->slotted);
    PressSocket(f.lockedStripSocket);
    ASSERT_TRUE(f.lockedStripSocket->isUnlocked);
    engine.RunFrames(1);
    EXPECT_EQ(f.lockedStripSocket->slottedPart.get(), part);
    EXPECT_EQ(part->transform()->parent(), f.lockedStripSocket->transform());
}

TEST_F(Kiv_SlotTest, SlottingStartsTheBattleOnceAndFeelsLikeIt) {
    Kiv_Part* a = f.Add(engine, Type::Soldier);
    Kiv_Part* b = f.Add(engine, Type::Lamp);
    DropInto(a, f.stripSocket);
    EXPECT_EQ(BoardFixture::battleStarts, 1);
    EXPECT_EQ(LightImpacts(), 1);
    EXPECT_TRUE(f.stripSocketFx->isPlaying());
    DropInto(b, f.circuitSocket);
    EXPECT_EQ(f.circuitSocket->slottedPart.get(), b);
    // The battle controller's own StartBattle ignores repeats; the hook is asked each time.
    EXPECT_EQ(BoardFixture::battleStarts, 2);
}

TEST_F(Kiv_SlotTest, WithoutTheBattleHooksSlottingStillDocks) {
    // The hooks are static, so clearing them takes them from every socket at once; docking must
    // not depend on them being set.
    Kiv_Slot::battleHooks = {};
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    DropInto(part, f.stripSocket);
    EXPECT_EQ(f.stripSocket->slottedPart.get(), part);
    EXPECT_EQ(BoardFixture::battleStarts, 0);
}

TEST_F(Kiv_SlotTest, AFullSocketIgnoresANewcomer) {
    Kiv_Part* a = f.Add(engine, Type::Soldier);
    Kiv_Part* b = f.Add(engine, Type::Lamp);
    DropInto(a, f.circuitSocket);
    DropInto(b, f.circuitSocket);
    EXPECT_EQ(f.circuitSocket->slottedPart.get(), a);
    // The second part added lives in cell 1, and being turned away sends it back there with its
    // record intact.
    EXPECT_EQ(f.grid->RecordOf(b)->gridIndex, 1);
    EXPECT_EQ(b->transform()->parent(), f.cells[1]->transform());
}

TEST_F(Kiv_SlotTest, TheTutorialMovesOnOnlyAtItsDockingBlock) {
    // Only block 1 waits for a docking: from 1 the drop moves the tutorial to 2, from 0 it stays
    // at 0 although the part docks all the same.
    for (int index : {0, 1}) {
        Build({.tutorialBlocks = 4, .tutorialIndex = index});
        Kiv_Part* part = f.Add(engine, Type::Soldier);
        DropInto(part, f.stripSocket);
        ASSERT_TRUE(f.stripSocket->slotted);
        EXPECT_EQ(f.tutorial->tutIndex, index == 1 ? 2 : index);
    }
}

TEST_F(Kiv_SlotTest, ARestoredPartIsDockedOneSecondLater) {
    Kiv_Part* part = f.Add(engine, Type::Lamp);
    // The socket is claimed at once, while the part stays in its cell and unused until the delay
    // is over.
    f.circuitSocket->SlotPart(part);
    EXPECT_TRUE(f.circuitSocket->slotted);
    EXPECT_EQ(f.circuitSocket->slottedPart.get(), part);
    EXPECT_FALSE(part->isUsed);
    // 0.9 s falls just short of the one-second delay, and the 0.2 s below brings the total to 1.1
    // s, just past it.
    engine.RunSeconds(0.9f);
    EXPECT_EQ(part->transform()->parent(), f.cells[0]->transform());
    engine.RunSeconds(0.2f);
    EXPECT_EQ(part->transform()->parent(), f.circuitSocket->transform());
    EXPECT_TRUE(part->isUsed);
    // Docking takes the part off the grid's records, so its cell no longer counts it.
    EXPECT_EQ(f.grid->RecordOf(part), nullptr);
    // A restored part docks without asking for a battle, unlike one dropped by the player.
    EXPECT_EQ(BoardFixture::battleStarts, 0);

    // A restored part that went away before its dock leaves the socket empty.
    Kiv_Part* gone = f.Add(engine, Type::Lamp);
    f.stripSocket->SlotPart(gone);
    gone->RemovePart();
    engine.RunSeconds(1.2f);
    EXPECT_FALSE(f.stripSocket->slotted);
}

TEST_F(Kiv_SlotTest, SparkSlotFXOnlyForABattery) {
    Kiv_Part* lamp = f.Add(engine, Type::Lamp);
    DropInto(lamp, f.stripSocket);
    // Docking plays this same effect, so it is stopped and cleared first; otherwise isPlaying
    // could still be true from the drop.
    f.stripSocketFx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    f.stripSocket->SparkSlotFX();
    EXPECT_FALSE(f.stripSocketFx->isPlaying());

    // The lamp goes into the bin to free the socket, since a full one ignores a newcomer.
    BoardFixture::DragAndDrop(engine, BoardFixture::PixelOf(lamp->gameObject()),
                              BoardFixture::PixelOf(f.bin->gameObject()));
    engine.RunFrames(2);
    // Soldier is the kind that SparkSlotFX treats as a battery.
    Kiv_Part* battery = f.Add(engine, Type::Soldier);
    DropInto(battery, f.stripSocket);
    f.stripSocketFx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    f.stripSocket->SparkSlotFX();
    EXPECT_TRUE(f.stripSocketFx->isPlaying());
}

TEST_F(Kiv_SlotTest, DestroyingTheHeldPartEmptiesTheSocket) {
    Kiv_Part* part = f.Add(engine, Type::Soldier);
    DropInto(part, f.stripSocket);
    // Taken after the docking, so the one extra refresh expected below comes from the part's
    // destruction.
    const int refreshes = f.strip->refreshes;
    Object::Destroy(part->gameObject());
    engine.RunFrames(1);
    EXPECT_FALSE(f.stripSocket->slotted);
    EXPECT_EQ(f.stripSocket->slottedPart.get(), nullptr);
    EXPECT_EQ(f.strip->refreshes, refreshes + 1);
}

}  // namespace
