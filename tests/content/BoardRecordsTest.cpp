// What the board, the sockets and the income figure say agrees with what they hold, on the real
// scenes, after the gestures and keys that used to leave them out of step.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

class BoardRecordsTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        EnterLevelAsReturningPlayer();
    }
    void Key(KeyCode key) {
        engine->input().TapKey(key);
        engine->RunFrames(5);
    }
    static Kiv_Part* LivePartUnder(GameObject* holder) {
        Kiv_Part* found = nullptr;
        for (int i = 0; i < holder->transform()->childCount(); ++i)
            if (auto* part = holder->transform()->GetChild(i)->gameObject()->GetComponent<Kiv_Part>())
                if (!part->gameObject()->destroyRequested()) found = part;
        return found;
    }
    static Kiv_Part* BoardPart(int index) { return Kiv_GridController::Instance->addedParts.at(index).part.get(); }
};

// The circuit reloaded from its file (key K) puts each saved part back under a cell: the cell
// must take it, not stay free beside it.
TEST_F(BoardRecordsTest, ACircuitReloadedInPlaceLeavesEveryCellHoldingItsPart) {
    Key(KeyCode::Z);
    Key(KeyCode::Z);
    Key(KeyCode::M);
    Key(KeyCode::K);
    engine->RunFrames(30);
    int held = 0;
    for (int i = 0; i < Kiv_GridController::Instance->MaxSlots(); ++i) {
        GameObject* cell = Find("Board/Cell_" + std::to_string(i));
        auto* slot = cell->GetComponent<Kiv_GridSlot>();
        Kiv_Part* part = LivePartUnder(cell);
        EXPECT_EQ(slot->slottedPart.get(), part) << cell->GetName();
        EXPECT_EQ(slot->isUsed, part != nullptr) << cell->GetName();
        held += part ? 1 : 0;
    }
    EXPECT_EQ(held, 3);
    EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(), 3);
}

// Both parts taken back to the board within one second of each other: nothing is docked, so
// nothing earns.
TEST_F(BoardRecordsTest, AnEmptiedCircuitShowsNoIncome) {
    Key(KeyCode::X);
    Kiv_Part* battery = BoardPart(0);
    Kiv_Part* lamp = BoardPart(1);
    Drag(battery->gameObject(), Find("Circuit/Socket_0"));
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    RunSeconds(6);
    const std::string earning = Find("HUD/Play/IncomeRateText")->GetComponent<Text>()->text;
    ASSERT_NE(earning, "$0/s") << "the docked lamp earns";
    Drag(lamp->gameObject(), Find("Board/Cell_5"));
    Drag(battery->gameObject(), Find("Board/Cell_6"));
    RunSeconds(3);
    EXPECT_EQ(Find("HUD/Play/IncomeRateText")->GetComponent<Text>()->text, "$0/s");
}

// A part held over its lane while the lane's sockets hide (the battle moves on to the next area)
// hears no release; when the sockets show again it rests on its socket, not in the air.
TEST_F(BoardRecordsTest, APartLetGoWhileItsLaneWasHiddenRestsOnItsSocketWhenShown) {
    Kiv_Part* battery = BoardPart(0);
    Drag(battery->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_EQ(battery->transform()->parent()->gameObject(), Find("Strip_1/Slot_0"));
    Vector2 pointer = Pixel(battery->transform()->position());
    engine->input().MovePointer(pointer);
    engine->input().PressPointer(pointer);
    engine->RunFrames(2);
    pointer += Vector2(0, 120);
    engine->input().MovePointer(pointer);
    engine->RunFrames(4);
    ASSERT_TRUE(battery->movement->isDragged);
    Zun_BattleController* battle = Zun_BattleController::Instance.get();
    for (const Ref<Zun_EnemyTower>& tower : std::vector<Ref<Zun_EnemyTower>>(battle->areas[0].towers))
        if (tower) tower->TakeDamage(1000);
    ASSERT_TRUE(RunUntil([&] { return !battery->gameObject()->activeInHierarchy(); }, 5));
    engine->input().ReleasePointer(pointer);
    ASSERT_TRUE(RunUntil([&] { return battery->gameObject()->activeInHierarchy(); }, 30));
    engine->RunFrames(2);
    EXPECT_LT((battery->transform()->localPosition() - Kiv_Part::kDockedOffset).magnitude(), 1e-3f);
}

// Each lighting of a docked lamp fades its "+$" in again, while the money keeps to one loop.
// The lamp is lit twice a second, as a quick circuit's shots light it, so it never goes dark.
TEST_F(BoardRecordsTest, ALampFadesItsIncomeInAtEachLighting) {
    Key(KeyCode::X);
    Kiv_Part* lamp = BoardPart(1);
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    Animator* fade = lamp->incomeFXHolder->GetComponentInChildren<Animator>(true);
    ASSERT_TRUE(fade);
    const int money = GameController::Instance->currentMoney;
    int restarts = 0;
    for (int lighting = 0; lighting < 6; ++lighting) {
        lamp->SetIllumination(true);
        engine->RunFrames(1);
        if (lighting > 0 && fade->normalizedTime() < 0.1f) ++restarts;
        engine->RunFrames(29);
        EXPECT_TRUE(lamp->isEmitting);
    }
    EXPECT_EQ(restarts, 5) << "the fade played once for the whole lit stretch";
    EXPECT_LT(GameController::Instance->currentMoney, money + 6 * lamp->currentIncomeRate)
        << "one paying loop, not one per lighting";
}

}  // namespace
