// While a part is dragged, the parts it would merge with glow; nothing else does.
#include "ContentTest.hpp"

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/math/Ray.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

class MergeHintsTest : public ContentTest {
protected:
    Kiv_Part* BoardPart() {
        const auto& records = Kiv_GridController::Instance->addedParts;
        return records.empty() ? nullptr : records.back().part.get();
    }
    static bool Lit(const Kiv_Part* part) {
        bool any = false;
        for (const MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>()) any = any || r->highlight;
        return any;
    }
    // Lifts `part` and carries it partway towards the middle of the board, without letting go.
    void Lift(Kiv_Part* part) {
        const Vector2 from = Pixel(part->transform()->position());
        engine->input().MovePointer(from);
        engine->input().PressPointer(from);
        engine->RunFrames(2);
        engine->input().MovePointer(from + Vector2{20, -20});
        engine->RunFrames(4);
    }
    // With `held` lifted, carries it over `spot` (aiming again once in the air, as Drag does).
    void Hover(const Kiv_Part* held, Vector3 spot) {
        Vector2 pointer = Pixel(spot);
        for (int pass = 0; pass < 3; ++pass) {
            const Vector3 at = held->transform()->position();
            const Ray ray = Camera::main()->ScreenPointToRay({pointer.x, pointer.y, 0});
            const Vector3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            const Vector3 offset = pass == 0 ? Vector3{} : Vector3{at.x - floor.x, 0, at.z - floor.z};
            pointer = Pixel({spot.x - offset.x, 0, spot.z - offset.z});
            engine->input().MovePointer(pointer);
            engine->RunFrames(4);
        }
    }
};

// The glow and the drop must agree on every pair: a part that glows arms the merge when the held
// part is carried over it, and one that does not glow never does. Kinds, levels and the top level
// are mixed on the real board, placed by the grid as the shop and the restore place them.
TEST_F(MergeHintsTest, ThePartsThatGlowAreExactlyThoseADropWouldMerge) {
    EnterLevelAsReturningPlayer();
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    ASSERT_TRUE(grid);
    const struct {
        Kiv_PartType type;
        int level;
    } kParts[] = {{Kiv_PartType::Soldier, 1},  {Kiv_PartType::Soldier, 1}, {Kiv_PartType::Soldier, 2},
                  {Kiv_PartType::Lamp, 1},     {Kiv_PartType::Lamp, 2},    {Kiv_PartType::Transformer, 1},
                  {Kiv_PartType::Soldier, 10}, {Kiv_PartType::Soldier, 10}};
    std::vector<Ref<Kiv_Part>> parts;
    for (const auto& p : kParts) {
        GameObject* made = grid->AddPart(p.type, p.level, false);
        ASSERT_TRUE(made) << "the board has a free cell for each";
        parts.emplace_back(made->GetComponent<Kiv_Part>());
    }
    RunSeconds(1.0f);  // colliders of new parts wake after a moment

    int pairsLit = 0;
    for (const Ref<Kiv_Part>& held : parts) {
        ASSERT_TRUE(held);
        const Vector3 home = held->transform()->position();
        Lift(held.get());
        ASSERT_TRUE(held->movement && held->movement->isDragged);
        for (const Ref<Kiv_Part>& other : parts) {
            if (other == held) continue;
            const bool lit = Lit(other.get());
            Hover(held.get(), other->transform()->position());
            EXPECT_EQ(held->armed(), lit)
                << "level " << held->partLevel << " kind " << static_cast<int>(held->type) << " over level "
                << other->partLevel << " kind " << static_cast<int>(other->type);
            pairsLit += lit;
            Hover(held.get(), home);  // off the part again, so the next one starts disarmed
            ASSERT_FALSE(held->armed());
        }
        engine->input().ReleasePointer();
        RunSeconds(0.3f);
        ASSERT_EQ(held->partLevel, kParts[&held - parts.data()].level) << "released on its own cell: no merge";
    }
    EXPECT_EQ(pairsLit, 2) << "only the two level-1 batteries are partners (level 10 is the top)";
}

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
