// What a press reaches in the real level scene. A press that lands on a screen control belongs
// to the control: the shop buttons sit over the floor, and neither the battle's boost nor the
// circuit's may take the press for a tap on the floor. A fired soldier keeps its drag handle,
// switched off: a press on it picks nothing up.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/ui/UISystem.hpp"
#include "progress/GameController.hpp"

namespace {

class PointerRulesTest : public ContentTest {
protected:
    // And a battery docked in the circuit's socket: the battle and the electricity both run.
    void EnterRunningLevel() {
        ASSERT_NO_FATAL_FAILURE(EnterLevelAsReturningPlayer());
        GameController::Instance->currentMoney = 20000;
        const auto& parts = Kiv_GridController::Instance->addedParts;
        ASSERT_FALSE(parts.empty());
        Kiv_Part* battery = parts.back().part.get();
        ASSERT_EQ(battery->type, Kiv_PartType::Soldier);
        Drag(battery->gameObject(), Find("Circuit/Socket_0"));
        ASSERT_EQ(Find("Circuit/Socket_0")->GetComponent<Kiv_Slot>()->slottedPart.get(), battery);
        path = Find("Circuit/Socket_0/Path")->GetComponent<Kiv_ElectricPath>();
        ASSERT_TRUE(path && path->hasStarted);
        Kiv_CircuitManager::Instance->OnBoosted.AddListener([this] { ++circuitBoosts; });
        RunSeconds(1);  // any boost of the drag has run out
        ASSERT_FLOAT_EQ(Time::timeScale(), 1);
    }

    // A pixel where the camera's ray meets the floor first and no screen control is drawn.
    static std::optional<Vector2> BareFloorPixel() {
        const int w = Engine::Current().input().screenWidth, h = Engine::Current().input().screenHeight;
        for (int y = h / 2; y > 0; y -= h / 40)
            for (int x = w / 10; x < w; x += w / 10) {
                const Vector2 pixel{static_cast<float>(x), static_cast<float>(y)};
                RaycastHit hit;
                if (UISystem::ControlAt(pixel) ||
                    !Physics::Raycast(Camera::main()->ScreenPointToRay({pixel.x, pixel.y, 0}), hit))
                    continue;
                if (hit.collider->CompareTag("Floor")) return pixel;
            }
        return std::nullopt;
    }

    // Presses at `pixel` and reports, in the press frame, whether the game took it for a floor tap.
    struct Seen {
        bool battleBoost;
        int circuitBoosts;
    };
    Seen PressAt(Vector2 pixel) {
        circuitBoosts = 0;
        engine->input().MovePointer(pixel);
        engine->input().PressPointer(pixel);
        engine->Frame(1.0f / 60.0f);
        const Seen seen{Time::timeScale() == 3.0f, circuitBoosts};
        engine->input().ReleasePointer(pixel);
        engine->RunFrames(2);
        return seen;
    }

    Kiv_ElectricPath* path = nullptr;
    int circuitBoosts = 0;
};

TEST_F(PointerRulesTest, AShopPressBuysWithoutBoostingWhileAFloorPressBoostsBoth) {
    ASSERT_NO_FATAL_FAILURE(EnterRunningLevel());
    GameObject* button = Find("HUD/Shop/BatteryButton");
    const Vector2 onButton = RectTransform::Of(button)->ScreenRect().center();
    // The button is drawn over the floor: without the control the press would be a floor tap.
    RaycastHit under;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({onButton.x, onButton.y, 0}), under));
    ASSERT_TRUE(under.collider->CompareTag("Floor")) << under.collider->gameObject()->Path();

    const std::size_t before = Kiv_GridController::Instance->addedParts.size();
    const Seen onShop = PressAt(onButton);
    EXPECT_EQ(Kiv_GridController::Instance->addedParts.size(), before + 1) << "the press bought a battery";
    EXPECT_FALSE(onShop.battleBoost);
    EXPECT_EQ(onShop.circuitBoosts, 0);
    EXPECT_FALSE(Zun_BattleController::Instance->IsBoosting());

    RunSeconds(1);
    const auto floor = BareFloorPixel();
    ASSERT_TRUE(floor);
    const Seen onFloor = PressAt(*floor);
    EXPECT_TRUE(onFloor.battleBoost);
    EXPECT_EQ(onFloor.circuitBoosts, 1);
}

TEST_F(PointerRulesTest, APressOnAFiredSoldierStartsNoDrag) {
    ASSERT_NO_FATAL_FAILURE(EnterLevelAsReturningPlayer());
    Kiv_Part* battery = Kiv_GridController::Instance->addedParts.back().part.get();
    Drag(battery->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_EQ(Find("Strip_1/Slot_0")->GetComponent<Kiv_Slot>()->slottedPart.get(), battery);

    // Aim at a running soldier until a press lands on it.
    int pressed = 0;
    for (int frame = 0; frame < 600 && pressed < 3; ++frame) {
        engine->Frame(1.0f / 60.0f);
        for (const Ref<Zun_PlayerUnitController>& unit : Zun_BattleController::Instance->activeUnits) {
            if (!unit) continue;
            const Vector2 pixel = Pixel(unit->transform()->position());
            RaycastHit hit;
            if (UISystem::ControlAt(pixel) ||
                !Physics::Raycast(Camera::main()->ScreenPointToRay({pixel.x, pixel.y, 0}), hit) ||
                hit.collider->gameObject() != unit->gameObject())
                continue;
            GrabObjectToMove* grab = unit->GetComponent<GrabObjectToMove>();
            ASSERT_TRUE(grab && !grab->enabled());
            const Vector3 before = unit->transform()->position();
            engine->input().MovePointer(pixel);
            engine->input().PressPointer(pixel);
            engine->Frame(1.0f / 60.0f);
            if (unit) {
                EXPECT_FALSE(unit->GetComponent<GrabObjectToMove>()->isDragged);
                EXPECT_LT((unit->transform()->position() - before).magnitude(), 2.0f)
                    << "it ran on, not to the pointer";
            }
            engine->input().ReleasePointer(pixel);
            ++pressed;
            break;
        }
    }
    EXPECT_EQ(pressed, 3) << "no soldier came under the pointer";
}

}  // namespace
