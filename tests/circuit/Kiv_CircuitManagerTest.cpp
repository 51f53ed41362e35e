/*
 * Exercises saving and restoring the circuit through the manager: parts on the board, parts docked
 * in sockets, money and unlocked zones. A test either plays a session and saves it, or writes a
 * save by hand with SaveText, and then starts a scene, whose first frame does the restore. Most
 * then run 1.2 s before reading Board() and Sockets(). Build() replaces the scene and with it
 * every pointer in f, so whatever must be compared across a restart is copied out as Held values
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircuitSceneTest.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

using Type = Kiv_PartType;

// What a part is, without its identity. The defaulted comparison lets whole boards be compared as
// vectors even though a restore creates new part objects.
struct Held {
    Type type;
    int level;
    bool operator==(const Held&) const = default;
};

// Gives only level and type and leaves the socket fields at their defaults, which stand for a part
// that lies on the board.
Kiv_PartData Loose(Type type, int level) { return {.partLevel = level, .partTypeIndex = static_cast<int>(type)}; }
// The socket number is an index into the manager's slots, the order in which Sockets() returns
// them. It is not checked here, so tests can also write numbers such as -1 and 99.
Kiv_PartData InSocket(Type type, int level, int socket) {
    return {.partLevel = level, .partTypeIndex = static_cast<int>(type), .slotted = true, .slotIndex = socket};
}
std::string SaveText(std::vector<Kiv_PartData> parts, int income = 0, int zones = 1) {
    Kiv_SceneData data;
    data.partData = std::move(parts);
    data.income = income;
    data.unlockedZones = zones;
    // Goes through the game's own writer, so handmade saves have the same format as real ones.
    return Kiv_SaveFile::Write(data);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class Kiv_CircuitManagerTest : public CircuitSceneTest {
protected:
    std::vector<Held> Board() const {
        std::vector<Held> held;
        // Cells are visited in order but empty ones are skipped, so two boards compare equal when
        // the same parts follow in the same order, even if the gaps between them differ.
        for (int cell = 0; cell < BoardFixture::kCells; ++cell)
            if (const Kiv_Part* part = f.board.PartOn(cell)) held.push_back({part->type, part->partLevel});
        return held;
    }
    // What each saved socket holds, docked in it; level 0 for empty.
    std::vector<Held> Sockets() const {
        std::vector<Held> held;
        for (const auto& socket : f.manager->slots) {
            const Kiv_Part* part = socket->slottedPart.get();
            // The socket's reference alone is not enough: a part that is not a child of the socket
            // counts as not docked and the socket reads as empty.
            if (part && part->transform()->parent() == socket->transform())
                held.push_back({part->type, part->partLevel});
            else held.push_back({Type::Soldier, 0});
        }
        return held;
    }
    Vector3 CameraPosition() const { return f.board.camera->transform()->position(); }
};

TEST_F(Kiv_CircuitManagerTest, WithoutASaveFileNothingIsLoaded) {
    int zoneEvents = 0;
    // Listeners are attached before the first frame, since the restore and its zone event happen
    // within it.
    f.manager->OnZoneUpdated.AddListener([&] { ++zoneEvents; });
    const Vector3 camera = CameraPosition();
    Debug::Capture log;
    StartScene();
    engine.RunSeconds(2);

    // The log names the path that was tried, which is the only sign of the load that found
    // nothing.
    EXPECT_TRUE(log.Contains(SavePath()));
    EXPECT_FALSE(log.Contains("Data Loaded"));
    EXPECT_EQ(zoneEvents, 0);
    EXPECT_EQ(f.manager->zonesUnlocked, 1);
    for (const Kiv_Zone* zone : f.zones) EXPECT_FALSE(zone->unlocked());
    ExpectNear(CameraPosition(), camera);
}

// A whole session: parts bought, merged into sockets, a zone bought; the next start of the
// scene brings back the same board, sockets, money and zones.
TEST_F(Kiv_CircuitManagerTest, ASavedSessionComesBackAtTheNextStart) {
    StartScene();
    f.board.settings.gc->currentMoney = 1500;
    f.Dock(engine, f.sockets[0], Type::Soldier, 2);
    f.Dock(engine, f.sockets[2], Type::Soldier, 7);
    f.Dock(engine, f.lampSockets[0], Type::Lamp, 3);
    f.board.Add(engine, Type::Lamp, 3);
    f.board.Add(engine, Type::Transformer, 1);
    f.board.Add(engine, Type::Soldier, 10);
    f.zones[0]->CheckUnlockStatus();  // 1,000 of the 1,500
    // The count starts at 1 with no zone open, so one purchase makes it 2.
    ASSERT_EQ(f.manager->zonesUnlocked, 2);
    // Sets a balance that differs from what the purchase left, so the amount found after the
    // restart can only come from the save.
    f.board.settings.gc->currentMoney = 4321;
    const std::vector<Held> board = Board();
    const std::vector<Held> sockets = Sockets();

    Debug::Capture log;
    Press(KeyCode::M);
    // Three docked parts and three loose ones make six entries: sockets and board are saved in one
    // list.
    EXPECT_TRUE(log.Contains("Data Entries: 6"));
    EXPECT_TRUE(log.Contains("Data saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 4321);

    // The file as the engine writes records: four-space indent, members in declared order.
    const std::string text = ReadSave();
    // Finding the text at position 0 makes this a test of how the file begins; the whole file is
    // printed if it fails.
    EXPECT_EQ(text.rfind("{\n    \"partData\": [\n        {\n            \"position\": {", 0), 0u) << text;
    const Json root = *JsonParse(text);
    EXPECT_EQ(root.begin().key(), "partData");
    std::vector<std::string> keys;
    for (auto it = root["partData"][0].begin(); it != root["partData"][0].end(); ++it) keys.push_back(it.key());
    // The order can be compared only because the parsed object keeps its members as they stand in
    // the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"position", "rotation", "scale", "parent", "partComponent", "partLevel",
                                              "partTypeIndex", "slotted", "slotIndex"}));
    EXPECT_TRUE(root["partData"][0]["parent"]["instanceID"].is_number_integer());
    EXPECT_EQ(root["income"], 4321);
    EXPECT_EQ(root["unlockedZones"], 2);

    Build();
    // Cleared so that the messages below come from the new scene's restore and not from the save
    // before it.
    log.Clear();
    StartScene();
    EXPECT_TRUE(log.Contains("Data Entries loaded: 6"));
    EXPECT_TRUE(log.Contains("Data Loaded"));
    EXPECT_EQ(f.board.settings.gc->currentMoney, 4321);  // before the restored lamp earns
    engine.RunSeconds(1.2f);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Sockets(), sockets);
    EXPECT_EQ(f.manager->zonesUnlocked, 2);
    EXPECT_TRUE(f.zones[0]->unlocked());
    EXPECT_FALSE(f.zones[1]->unlocked());
}

TEST_F(Kiv_CircuitManagerTest, LooseLampsTakeTheFirstCellsAndTheBatteryItsSocket) {
    WriteSave(SaveText({Loose(Type::Lamp, 3), InSocket(Type::Soldier, 2, 0), Loose(Type::Lamp, 3)}));
    StartScene();
    engine.RunSeconds(1.2f);
    // The battery stands between the two lamps in the save yet uses up no cell, so the lamps end
    // on cells 0 and 1.
    EXPECT_EQ(Board(), (std::vector<Held>{{Type::Lamp, 3}, {Type::Lamp, 3}}));
    EXPECT_NE(f.board.PartOn(0), nullptr);
    EXPECT_NE(f.board.PartOn(1), nullptr);
    const Kiv_Part* battery = f.sockets[0]->slottedPart.get();
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->partLevel, 2);
    EXPECT_EQ(battery->transform()->parent(), f.sockets[0]->transform());
    EXPECT_TRUE(battery->isUsed);
    // A docked part has no record on the grid, so the grid does not count it as occupying a cell.
    EXPECT_EQ(f.board.grid->RecordOf(battery), nullptr);
}

TEST_F(Kiv_CircuitManagerTest, TheSavedZoneCountOpensZonesAndFramesTheCamera) {
    struct Case {
        int unlockedZones;
        int opened;
        bool moves;
    };
    // The saved number is one more than the zones it opens: 3 opens zones 0 and 1, while 1 opens
    // none. A 0 must behave like 1 instead of counting below zero.
    for (Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{3, 2, true}}) {
        SCOPED_TRACE(c.unlockedZones);
        Build();
        WriteSave(SaveText({}, 0, c.unlockedZones));
        int zoneEvents = 0, screenEvents = 0;
        f.manager->OnZoneUpdated.AddListener([&] { ++zoneEvents; });
        f.manager->OnScreenUpdated.AddListener([&] { ++screenEvents; });
        const Vector3 camera = CameraPosition();
        Debug::Capture log;
        engine.RunFrames(1);

        // The zone event comes once for a restored save even if no zone opens, unlike a start
        // without a save.
        EXPECT_EQ(zoneEvents, 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(f.zones[i]->unlocked(), i < c.opened);
            EXPECT_EQ(f.zones[i]->unlockedPanel->activeSelf(), i < c.opened);
            EXPECT_EQ(log.Contains("Zone unlocked index is " + std::to_string(i)), i < c.opened);
        }
        engine.RunSeconds(1.0f);
        // With zones open the camera and board reach their new framing within a second; otherwise
        // the camera stays exactly where it was.
        ExpectNear(CameraPosition(), c.moves ? Vector3{-5, 39.5f, -8.7f} : camera);
        if (c.moves) {
            ExpectNear(f.board.board->transform()->position(), {-5, -2.1f, -11.7f});
            ExpectNear(f.board.board->transform()->localScale(), Vector3::one() * 1.85f);
            // The screen event must not come together with the end of the move. It is due within
            // the next 1.05 s, and only when something moved.
            EXPECT_EQ(screenEvents, 0);
        }
        engine.RunSeconds(1.05f);
        EXPECT_EQ(screenEvents, c.moves ? 1 : 0);
    }
}

TEST_F(Kiv_CircuitManagerTest, KeyKReloadsTheBoardFromTheFile) {
    WriteSave(SaveText({Loose(Type::Transformer, 4), InSocket(Type::Soldier, 1, 1)}, 777, 1));
    StartScene();
    engine.RunSeconds(1.2f);
    // Two parts and a changed balance that the file knows nothing of; the reload has to undo all
    // three.
    f.board.Add(engine, Type::Lamp, 1);
    f.board.Add(engine, Type::Lamp, 2);
    f.board.settings.gc->currentMoney = 50;

    Press(KeyCode::K);
    engine.RunSeconds(1.2f);
    EXPECT_EQ(Board(), (std::vector<Held>{{Type::Transformer, 4}}));
    EXPECT_EQ(Sockets()[1], (Held{Type::Soldier, 1}));
    EXPECT_EQ(f.board.settings.gc->currentMoney, 777);
    // Counts the parts in the whole scene, not just on cells. Two means that the reload destroyed
    // the earlier parts, including the docked one, before it made new ones.
    EXPECT_EQ(static_cast<int>(engine.activeScene().FindObjectsOfType<Kiv_Part>().size()), 2);
}

TEST_F(Kiv_CircuitManagerTest, KeyF5WipesTheSaveAndTheStoreButNotTheGame) {
    StartScene();
    f.board.Add(engine, Type::Lamp, 2);
    f.board.settings.gc->currentMoney = 900;
    Press(KeyCode::M);
    ASSERT_TRUE(Files::Exists(SavePath()));
    Press(KeyCode::M);  // leaves a backup beside it
    ASSERT_TRUE(PlayerPrefs::HasKey("currentMoney"));

    Debug::Capture log;
    Press(KeyCode::F5);
    EXPECT_TRUE(log.Contains("Data Cleared"));
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_FALSE(Files::Exists(Kiv_CircuitManager::BackupPath()));
    EXPECT_FALSE(PlayerPrefs::HasKey("currentMoney"));
    // Only the stored data goes. The running scene keeps its parts and its balance until the next
    // start.
    EXPECT_EQ(Board(), (std::vector<Held>{{Type::Lamp, 2}}));
    EXPECT_EQ(f.board.settings.gc->currentMoney, 900);

    // Nothing comes back at the next start.
    Build();
    StartScene();
    EXPECT_TRUE(Board().empty());
}

TEST_F(Kiv_CircuitManagerTest, TheAppGoingAwaySavesAndComingBackDoesNot) {
    StartScene();
    f.board.Add(engine, Type::Lamp, 1);
    struct Case {
        const char* name;
        std::function<void()> send;
        bool saves;
    };
    const Case cases[] = {
        {"pause", [&] { engine.SendApplicationPause(true); }, true},
        {"resume", [&] { engine.SendApplicationPause(false); }, false},
        {"focus lost", [&] { engine.SendApplicationFocus(false); }, true},
        {"focus back", [&] { engine.SendApplicationFocus(true); }, false},
        {"quit", [&] { engine.SendApplicationQuit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed before each case, so a save found afterwards was written by that
        // case and not by an earlier one.
        Files::Delete(SavePath());
        Files::Delete(Kiv_CircuitManager::BackupPath());
        c.send();
        EXPECT_EQ(Files::Exists(SavePath()), c.saves);
    }
}

// Entries a save could not have made, or a board too small for the save: whatever does not fit
// its socket stays on the board, and what fits nowhere is reported.
TEST_F(Kiv_CircuitManagerTest, PartsThatCannotTakeTheirSocketStayOnTheBoard) {
    // Entries 0 to 2 name sockets a soldier cannot take, by number or by kind. Entries 3 and 4
    // want the same socket: the first in the list gets it, and the second goes to the board.
    WriteSave(SaveText({InSocket(Type::Soldier, 1, -1), InSocket(Type::Soldier, 2, 5), InSocket(Type::Soldier, 3, 99),
                        InSocket(Type::Lamp, 4, 3), InSocket(Type::Lamp, 5, 3)}));
    Debug::Capture log;
    StartScene();
    engine.RunSeconds(1.2f);
    // The parts turned away take cells in the order of the save.
    EXPECT_EQ(Board(),
              (std::vector<Held>{{Type::Soldier, 1}, {Type::Soldier, 2}, {Type::Soldier, 3}, {Type::Lamp, 5}}));
    EXPECT_EQ(Sockets()[3], (Held{Type::Lamp, 4}));
    EXPECT_TRUE(ErrorMentions(log, "Saved part 0 names socket -1, which is not a circuit socket"));
    EXPECT_TRUE(ErrorMentions(log, "Saved part 4 names socket 3, which already holds a part"));
}

TEST_F(Kiv_CircuitManagerTest, AFullBoardKeepsThePartsThatFit) {
    std::vector<Kiv_PartData> parts;
    // Twelve parts are saved. One docks and two are reported, which leaves nine lamps on the
    // board, so a full board must not end the loop before the battery at the end of the list has
    // had its turn.
    for (int i = 0; i < 11; ++i) parts.push_back(Loose(Type::Lamp, 1));
    parts.push_back(InSocket(Type::Soldier, 6, 2));  // listed after the board is full
    WriteSave(SaveText(parts));
    Debug::Capture log;
    StartScene();
    engine.RunSeconds(1.2f);
    EXPECT_EQ(static_cast<int>(Board().size()), BoardFixture::kCells);
    EXPECT_EQ(Sockets()[2], (Held{Type::Soldier, 6}));
    EXPECT_TRUE(ErrorMentions(log, "the board is full; 2 saved parts could not be placed"));
}

// The next level leaves the scene: what was bought since the last pause must not be lost with
// it. A restart keeps nothing of the try: it saves nothing and brings back the level as entered.
TEST_F(Kiv_CircuitManagerTest, LeavingForTheNextLevelSavesTheCircuitARestartDoesNot) {
    // The scene list calls this at each load of the level and f is filled anew, so the steps after
    // a restart or a next level work on the new scene's objects.
    auto level = [this](Scene&) { f = CircuitSceneFixture::Build(); };
    engine.sceneManager().SetBuildList({{"Boot", [](Scene&) {}}, {"Tutorial", [](Scene&) {}}, {"Level", level}});
    // The level is entered through the scene manager and not with Build(), because restarting and
    // moving on load scenes by their place in the build list.
    engine.LoadSceneNow(2);
    StartScene();
    f.board.Add(engine, Type::Transformer, 3);
    ASSERT_FALSE(Files::Exists(SavePath()));

    f.board.settings.gc->RestartLevel();
    EXPECT_FALSE(Files::Exists(SavePath()));
    engine.RunFrames(3);  // the scene comes back as it was entered
    EXPECT_EQ(Board(), (std::vector<Held>{}));
    // The transformer bought before the restart is gone with it, so it is placed again for the
    // second half.
    f.board.Add(engine, Type::Transformer, 3);

    // Makes sure that the file checked below was written by the next button.
    Files::Delete(SavePath());
    f.board.Add(engine, Type::Lamp, 2);
    f.board.settings.gc->currentLevel = 2;
    f.board.settings.gc->OnNextButton();  // past the last scene: wraps to the first level
    EXPECT_TRUE(Files::Exists(SavePath()));
    engine.RunFrames(3);
    EXPECT_EQ(Board(), (std::vector<Held>{{Type::Transformer, 3}, {Type::Lamp, 2}}));
}

}  // namespace

// The services kit's readiness runs the progress load once more in a level scene; a balance
// restored from the save file must survive it even when the store held another amount.
TEST_F(Kiv_CircuitManagerTest, TheRestoredBalanceSurvivesTheKitsLaterProgressLoad) {
    // Store and save disagree on purpose: 0 in the store, 4200 in the file.
    PlayerPrefs::SetInt("currentLevel", 2);
    PlayerPrefs::SetInt("currentMoney", 0);
    WriteSave(SaveText({}, 4200));
    StartScene();
    PublisherKit::DeliverPending();
    engine.RunFrames(3);
    EXPECT_EQ(GameController::Instance->currentMoney, 4200);
    // The store must hold the restored amount as well. If it still held 0, a later load from it
    // would put the balance back to 0.
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 4200);
}
