// Every gesture a player makes, played through the pointer on the real scenes: the tutorial, a
// level, and the level again after each circuit zone has been bought (the board sinks and grows
// with each). Each step checks the board's records and where the part comes to rest; a quit and
// a restart in the middle checks that restored parts rest where docked ones do and can be picked
// up at once.
#include "ContentTest.hpp"

#include <cmath>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

struct Stage {
    const char* name;
    int scene;       // 1 the tutorial, 2 a level
    int zonesToBuy;  // circuit zones bought before the gestures
};

const Stage kStages[] = {
    {"Tutorial", 1, 0},
    {"Level", 2, 0},
    {"LevelWithSecondZone", 2, 1},
    {"LevelWithThirdZone", 2, 2},
};

constexpr int kRich = 1000000;

class GestureRoadTest : public ContentTest, public ::testing::WithParamInterface<Stage> {
protected:
    static Kiv_GridController& Grid() { return *Kiv_GridController::Instance; }
    static int Money() { return GameController::Instance->currentMoney; }
    static Kiv_Slot* Socket(const std::string& path) { return Find(path)->GetComponent<Kiv_Slot>(); }
    static GameObject* Cell(int index) { return Find("Board/Cell_" + std::to_string(index)); }

    static int CellOf(const Kiv_Part* part) {
        for (const Kiv_GridSlotItem& item : Grid().addedParts)
            if (item.part.get() == part) return item.gridIndex;
        return -1;
    }
    static int FreeCell(int from = 0) {
        for (int i = from; i < Grid().MaxSlots(); ++i) {
            bool taken = false;
            for (const Kiv_GridSlotItem& item : Grid().addedParts) taken = taken || item.gridIndex == i;
            if (!taken) return i;
        }
        return -1;
    }
    static int Records() { return static_cast<int>(Grid().addedParts.size()); }

    // At rest under `holder`, where a docked part rests, and in the records that belong to it.
    static void ExpectRestsOn(const Kiv_Part* part, const std::string& holderPath) {
        SCOPED_TRACE(holderPath);
        ASSERT_TRUE(part);
        GameObject* holder = Find(holderPath);
        ASSERT_TRUE(holder);
        EXPECT_EQ(part->transform()->parent(), holder->transform());
        const Vector3 local = part->transform()->localPosition();
        EXPECT_LT((local - Kiv_Part::kDockedOffset).magnitude(), 1e-3f)
            << "rests at " << local.x << ", " << local.y << ", " << local.z;
        EXPECT_FALSE(part->movement->isDragged);
        if (Kiv_Slot* socket = holder->GetComponent<Kiv_Slot>()) {
            EXPECT_EQ(socket->slottedPart.get(), part);
            EXPECT_EQ(part->attachedCircuitSlot.get(), socket);
            EXPECT_EQ(CellOf(part), -1) << "a part in a socket leaves the board's records";
        } else {
            EXPECT_EQ(Find("Board/Cell_" + std::to_string(CellOf(part))), holder);
        }
        EXPECT_EQ(Grid().UsedSlots(), Records());
    }

    // A press on the part picks it up; released where it is, it goes back to rest.
    void ExpectGrabbable(const Kiv_Part* part) {
        ASSERT_TRUE(part);
        const Vector2 pixel = Pixel(part->transform()->position());
        engine->input().MovePointer(pixel);
        engine->input().PressPointer(pixel);
        engine->RunFrames(2);
        EXPECT_TRUE(part->movement->isDragged) << "a press on the part starts no drag";
        engine->input().ReleasePointer(pixel);
        engine->RunFrames(3);
    }

    Kiv_Part* Buy(const std::string& button, Kiv_PartType type) {
        Kiv_BuyButton* buy = Find("HUD/Shop/" + button)->GetComponent<Kiv_BuyButton>();
        const int price = buy->cost;
        const int money = Money();
        const int records = Records();
        const int cell = FreeCell();
        Tap("HUD/Shop/" + button);
        RunSeconds(0.1f);
        EXPECT_EQ(Money(), money - price);
        EXPECT_EQ(Records(), records + 1);
        Kiv_Part* part = Grid().addedParts.back().part.get();
        EXPECT_EQ(part->type, type);
        EXPECT_EQ(CellOf(part), cell) << "a new part lies on the first free cell";
        ExpectRestsOn(part, "Board/Cell_" + std::to_string(cell));
        return part;
    }

    // Prefs that take a player past the tutorial, or none for a new one.
    void Enter() {
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == GetParam().scene; }, 5));
        RunSeconds(1.5f);  // the progress settles; restored parts settle into their sockets
        Tap("HUD/StartScreen/PlayButton");
        GameController::Instance->currentMoney = kRich;
        // The soldiers would win a short level before the road is walked, and the end panel
        // would take the presses.
        for (Zun_EnemyTower* tower : engine->activeScene().FindObjectsOfType<Zun_EnemyTower>()) tower->hp = 1000000;
        RunSeconds(2.5f);  // a restored zone count moves the camera and the board
    }

    void BuyZone(int index) {
        const std::string zone = "Circuit/Zone_" + std::to_string(index);
        const int zones = Kiv_CircuitManager::Instance->zonesUnlocked;
        const int money = Money();
        const int cost = Find(zone)->GetComponent<Kiv_Zone>()->cost;
        TapPixel(Pixel(Find(zone + "/LockedPanel/Sign")->transform()->position() + Vector3{0, 0.6f, 0}));
        EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, zones + 1);
        EXPECT_EQ(Money(), money - cost);
        EXPECT_TRUE(Find(zone)->GetComponent<Kiv_Zone>()->unlocked());
        RunSeconds(2.5f);  // the camera and the board settle in their new framing
    }

    void BuySocket(const std::string& path) {
        Kiv_Slot* socket = Socket(path);
        ASSERT_FALSE(socket->isUnlocked);
        const int money = Money();
        TapPixel(Pixel(Find(path)->transform()->position() + Vector3{0, 1.2f, 0}));
        EXPECT_TRUE(socket->isUnlocked);
        EXPECT_EQ(Money(), money - socket->cost);
    }

    void Restart() {
        engine->SendApplicationQuit();
        Start();
        Enter();
    }

    // The battery socket of the newest zone bought, else the first zone's.
    static std::string CircuitBatterySocket(int zonesBought) {
        if (zonesBought == 0) return "Circuit/Socket_0";
        const std::string n = std::to_string(zonesBought);
        return "Circuit/Zone_" + n + "/UnlockedPanel/Socket_" + n;
    }
};

TEST_P(GestureRoadTest, EveryGestureLeavesThePartWhereThePlayerPutIt) {
    const Stage& stage = GetParam();
    if (stage.scene != 1) {
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", stage.scene);
        Start();
    }
    Enter();
    if (HasFatalFailure()) return;
    for (int zone = 1; zone <= stage.zonesToBuy; ++zone) BuyZone(zone);
    // A level hands out a free battery when the player has none; it is not part of the road.
    for (const Kiv_GridSlotItem& item : std::vector<Kiv_GridSlotItem>(Grid().addedParts)) item.part->RemovePart();
    RunSeconds(0.1f);
    ASSERT_EQ(Records(), 0);

    // Buy, then move from cell to cell.
    Kiv_Part* a = Buy("BatteryButton", Kiv_PartType::Soldier);
    Kiv_Part* b = Buy("BatteryButton", Kiv_PartType::Soldier);
    const int from = CellOf(a);
    const int to = Grid().MaxSlots() - 1;
    Drag(a->gameObject(), Cell(to));
    ExpectRestsOn(a, "Board/Cell_" + std::to_string(to));
    EXPECT_EQ(FreeCell(), from) << "the cell the part left is free";

    // Dock into a lane socket, then merge onto the docked part in its socket.
    Drag(a->gameObject(), Find("Strip_1/Slot_0"));
    ExpectRestsOn(a, "Strip_1/Slot_0");
    Drag(b->gameObject(), a->gameObject());
    RunSeconds(0.1f);
    EXPECT_EQ(b->partLevel, 2);
    ExpectRestsOn(b, "Strip_1/Slot_0");
    EXPECT_EQ(Records(), 0);

    // Merge on the board: the dragged part takes the cell of the one it was dropped on.
    Kiv_Part* c = Buy("BatteryButton", Kiv_PartType::Soldier);
    Kiv_Part* d = Buy("BatteryButton", Kiv_PartType::Soldier);
    const int mergeCell = CellOf(c);
    Drag(d->gameObject(), c->gameObject());
    RunSeconds(0.1f);
    EXPECT_EQ(d->partLevel, 2);
    ExpectRestsOn(d, "Board/Cell_" + std::to_string(mergeCell));
    EXPECT_EQ(Records(), 1);

    // Dock a lamp into a circuit socket.
    Kiv_Part* lamp = Buy("LampButton", Kiv_PartType::Lamp);
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    ExpectRestsOn(lamp, "Circuit/Lamp_0");

    // A new run: restored parts rest where docked ones do and can be picked up at once. A
    // tutorial left before its end begins again with an empty board, so its road goes on in
    // this run.
    if (stage.scene != 1) {
        Restart();
        if (HasFatalFailure()) return;
        Kiv_Part* soldier = Socket("Strip_1/Slot_0")->slottedPart.get();
        ASSERT_TRUE(soldier);
        EXPECT_EQ(soldier->partLevel, 2);
        ExpectRestsOn(soldier, "Strip_1/Slot_0");
        ExpectGrabbable(soldier);
        ExpectRestsOn(soldier, "Strip_1/Slot_0");
        lamp = Socket("Circuit/Lamp_0")->slottedPart.get();
        ASSERT_TRUE(lamp);
        ExpectRestsOn(lamp, "Circuit/Lamp_0");
        ExpectGrabbable(lamp);
        ASSERT_EQ(Records(), 1);
        d = Grid().addedParts[0].part.get();
        ExpectRestsOn(d, "Board/Cell_" + std::to_string(CellOf(d)));
        ExpectGrabbable(d);
    }

    // Out of a socket back to a free cell.
    const int freeCell = FreeCell();
    Drag(lamp->gameObject(), Cell(freeCell));
    ExpectRestsOn(lamp, "Board/Cell_" + std::to_string(freeCell));
    EXPECT_FALSE(Socket("Circuit/Lamp_0")->slotted);

    // A battery into the circuit's battery socket (the newest zone's, once one is bought).
    const std::string circuitSocket = CircuitBatterySocket(stage.zonesToBuy);
    Drag(d->gameObject(), Find(circuitSocket));
    ExpectRestsOn(d, circuitSocket);

    // The bin takes the lamp and pays its refund.
    const int money = Money();
    const int records = Records();
    const Ref<Kiv_Part> binned = lamp;
    Drag(lamp->gameObject(), Find("Bin"));
    RunSeconds(0.1f);
    EXPECT_EQ(Money(), money + 100);
    EXPECT_EQ(Records(), records - 1);
    EXPECT_FALSE(binned) << "a binned part is gone";

    // A locked lane socket is bought with a tap.
    BuySocket("Strip_2/Slot_1");

    // A tap on the bare floor speeds the game up for a moment.
    TapPixel(Pixel({9, 0, 7}));
    EXPECT_TRUE(Zun_BattleController::Instance->IsBoosting());
    EXPECT_FLOAT_EQ(Time::timeScale(), 3);
}

INSTANTIATE_TEST_SUITE_P(RealScenes, GestureRoadTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
