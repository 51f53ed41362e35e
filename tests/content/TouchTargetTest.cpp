// The whole tile is the touch target of the part on it, on the real scenes and in every framing:
// a thumb that lands near a cell's corner or on a socket's ring, where the part's own box is not,
// still picks the part up, and it drags and drops like a press on the part. An empty cell is
// floor: a press there picks nothing up and boosts like any tap on the floor.
#include "ContentTest.hpp"

#include <optional>

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/ui/UISystem.hpp"
#include "progress/GameController.hpp"

namespace {

struct Stage {
    const char* name;
    int scene;       // 1 the tutorial, 2 a level
    int zonesToBuy;  // circuit zones bought first: the board sinks and grows with each
};

const Stage kStages[] = {
    {"Tutorial", 1, 0},
    {"Level", 2, 0},
    {"LevelWithSecondZone", 2, 1},
    {"LevelWithThirdZone", 2, 2},
};

class TouchTargetTest : public ContentTest, public ::testing::WithParamInterface<Stage> {
protected:
    static Kiv_GridController& Grid() { return *Kiv_GridController::Instance; }
    static GameObject* Cell(int index) { return Find("Board/Cell_" + std::to_string(index)); }
    static int CellOf(const Kiv_Part* part) {
        for (const Kiv_GridSlotItem& item : Grid().addedParts)
            if (item.part.get() == part) return item.gridIndex;
        return -1;
    }

    void Enter() {
        const Stage& stage = GetParam();
        if (stage.scene != 1) {
            PlayerPrefs::SetInt("TutorialDone", 1);
            PlayerPrefs::SetInt("LastScene", stage.scene);
            Start();
        }
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == stage.scene; }, 5));
        RunSeconds(1.5f);
        Tap("HUD/StartScreen/PlayButton");
        GameController::Instance->currentMoney = 1000000;
        RunSeconds(0.5f);
        for (int zone = 1; zone <= stage.zonesToBuy; ++zone) {
            const std::string path = "Circuit/Zone_" + std::to_string(zone);
            TapPixel(Pixel(Find(path + "/LockedPanel/Sign")->transform()->position() + Vector3{0, 0.6f, 0}));
            ASSERT_TRUE(Find(path)->GetComponent<Kiv_Zone>()->unlocked()) << path;
            RunSeconds(2.5f);  // the camera and the board settle in their new framing
        }
        for (const Kiv_GridSlotItem& item : std::vector<Kiv_GridSlotItem>(Grid().addedParts)) item.part->RemovePart();
        RunSeconds(0.1f);
        Tap("HUD/Shop/BatteryButton");
        RunSeconds(0.2f);
        ASSERT_EQ(Grid().addedParts.size(), 1u);
        battery = Grid().addedParts.back().part.get();
        ASSERT_EQ(CellOf(battery), 0);
    }

    // A pixel over the holder's tile, well off its centre, where the camera's ray meets the tile's
    // own touch area (`areaPath`), not the part's box, and no screen control is drawn.
    static std::optional<Vector2> OffThePart(GameObject* holder, const std::string& areaPath) {
        for (float x : {0.85f, -0.85f, 0.0f})
            for (float z : {-0.85f, 0.85f, 0.0f}) {
                if (x == 0 && z == 0) continue;
                const Vector2 pixel = Pixel(holder->transform()->TransformPoint({x, 0.2f, z}));
                RaycastHit hit;
                if (UISystem::ControlAt(pixel) ||
                    !Physics::Raycast(Camera::main()->ScreenPointToRay({pixel.x, pixel.y, 0}), hit))
                    continue;
                if (hit.collider->gameObject() == Find(areaPath)) return pixel;
            }
        return std::nullopt;
    }

    // Presses at `pixel`; when the part is picked up, carries it onto `to` and lets go there.
    bool PressAndCarry(Vector2 pixel, Kiv_Part* part, GameObject* to) {
        engine->input().MovePointer(pixel);
        engine->input().PressPointer(pixel);
        engine->RunFrames(2);
        const bool picked = part->movement->isDragged;
        Vector2 pointer = pixel;
        for (int pass = 0; picked && pass < 3; ++pass) {
            // Aim so that the part, which keeps its offset from the thumb, lands on the target.
            const Ray ray = Camera::main()->ScreenPointToRay({pointer.x, pointer.y, 0});
            const Vector3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            const Vector3 at = part->transform()->position();
            const Vector3 target = to->transform()->position();
            pointer = Pixel({target.x - (at.x - floor.x), 0, target.z - (at.z - floor.z)});
            engine->input().MovePointer(pointer);
            engine->RunFrames(4);
        }
        engine->input().ReleasePointer(pointer);
        engine->RunFrames(4);
        RunSeconds(0.5f);
        return picked;
    }

    Kiv_Part* battery = nullptr;
};

TEST_P(TouchTargetTest, APressAnywhereOnTheTilePicksUpThePartAndAnEmptyCellStaysFloor) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const int last = Grid().MaxSlots() - 1;

    const auto corner = OffThePart(Cell(0), "Board/Cell_0/Touch");
    ASSERT_TRUE(corner) << "no press on the cell's edge reaches its touch area";
    EXPECT_TRUE(PressAndCarry(*corner, battery, Cell(last))) << "a press on the cell's edge picks up its part";
    EXPECT_EQ(CellOf(battery), last);
    EXPECT_EQ(battery->transform()->parent(), Cell(last)->transform());

    // Cell 0 is empty now: the press is a tap on the floor, and nothing follows the thumb.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({corner->x, corner->y, 0}), hit));
    EXPECT_TRUE(hit.collider->CompareTag("Floor")) << hit.collider->gameObject()->Path();
    EXPECT_FALSE(PressAndCarry(*corner, battery, Cell(0)));
    EXPECT_EQ(CellOf(battery), last);

    // Into a lane socket; then a press on the socket's ring picks it up and takes it back.
    GameObject* socket = Find("Strip_1/Slot_0");
    Drag(battery->gameObject(), socket);
    ASSERT_EQ(socket->GetComponent<Kiv_Slot>()->slottedPart.get(), battery);
    const auto ring = OffThePart(socket, "Strip_1/Slot_0");
    ASSERT_TRUE(ring) << "no press on the socket's ring reaches the socket";
    EXPECT_TRUE(PressAndCarry(*ring, battery, Cell(2))) << "a press on the socket's ring picks up its part";
    EXPECT_EQ(socket->GetComponent<Kiv_Slot>()->slottedPart.get(), nullptr);
    EXPECT_EQ(CellOf(battery), 2);
    EXPECT_EQ(battery->transform()->parent(), Cell(2)->transform());
    EXPECT_EQ(Grid().UsedSlots(), static_cast<int>(Grid().addedParts.size()));
}

INSTANTIATE_TEST_SUITE_P(RealScenes, TouchTargetTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
