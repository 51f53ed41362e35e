// While a part is dragged, the parts it would merge with glow; nothing else does.
#include "ContentTest.hpp"

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

// Both tests of the glow read the renderers' highlight flag, once before the drag, once during it
// and once after it.
class MergeHintsTest : public ContentTest {
protected:
    // The last record stands for the part that joined the board latest, so call this right after a
    // purchase. An empty board gives null, which the callers' ASSERT_TRUE catches.
    Kiv_Part* BoardPart() {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return records.empty() ? nullptr : records.back().part.get();
    }
    // One highlighted renderer is enough to count as lit, so expecting false demands that none of
    // them glows.
    static bool Lit(const Kiv_Part* part) {
        bool any = false;
        for (const MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>()) any = any || r->highlight;
        return any;
    }
    // Lifts `part` and carries it partway towards the middle of the board, without letting go.
    void Lift(Kiv_Part* part) {
        // Frames run between the press and the move so that the game can take the press as a grab
        // before the pointer travels. The pointer is still down on return, and the caller must
        // release it.
        const Vector2 from = Pixel(part->transform()->position());
        engine->input().MovePointer(from);
        engine->input().PressPointer(from);
        engine->RunFrames(2);
        engine->input().MovePointer(from + Vector2{20, -20});
        engine->RunFrames(4);
    }
};

TEST_F(MergeHintsTest, AnEqualPartGlowsOnlyWhileTheOtherIsDragged) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    Tap("HUD/StartScreen/PlayButton");
    Tap("HUD/Shop/BatteryButton");
    RunSeconds(0.2f);
    Kiv_Part* docked = BoardPart();
    ASSERT_TRUE(docked);
    GameObject* socket = Find("Strip_1/Slot_0");
    Drag(docked->gameObject(), socket);
    ASSERT_EQ(socket->GetComponent<Kiv_Slot>()->slottedPart.get(), docked);
    // Docking moves the tutorial on over the following frames; the second battery is bought only
    // once its index stands at 3.
    ASSERT_TRUE(RunUntil([&] { return Kiv_TutorialController::Instance->tutIndex == 3; }, 10));

    Tap("HUD/Shop/BatteryButton");
    RunSeconds(0.2f);
    Kiv_Part* second = BoardPart();
    // Were the purchase refused, the last record could still be the docked battery, and the test
    // would compare a part with itself.
    ASSERT_TRUE(second && second != docked);
    EXPECT_FALSE(Lit(docked)) << "nothing is dragged yet";
    Lift(second);
    // Without a drag under way, the checks of the glow below would prove nothing.
    ASSERT_TRUE(second->movement && second->movement->isDragged);
    EXPECT_TRUE(Lit(docked)) << "the docked battery of the same level is a merge partner";
    EXPECT_FALSE(Lit(second)) << "the dragged part itself does not glow";

    engine->input().ReleasePointer();
    RunSeconds(0.3f);
    EXPECT_FALSE(Lit(docked)) << "the glow ends with the drag";

    // Once merged, the level-2 battery in the socket is no partner for a new level-1 one.
    Drag(second->gameObject(), docked->gameObject());
    RunSeconds(0.3f);
    // The socket is asked again after the merge, because the part it holds now need not be the
    // object known before.
    Kiv_Part* merged = socket->GetComponent<Kiv_Slot>()->slottedPart.get();
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->partLevel, 2);
    engine->input().TapKey(KeyCode::Z);  // the developers' free battery
    RunSeconds(0.2f);
    Kiv_Part* third = BoardPart();
    // The levels must differ, here from the merged part's 2, or a glow would be right.
    ASSERT_TRUE(third && third->partLevel != merged->partLevel);
    Lift(third);
    EXPECT_FALSE(Lit(merged));
    engine->input().ReleasePointer();
}

}  // namespace
