// What a player built survives quitting the game and starting it again.
#include "ContentTest.hpp"

#include <algorithm>
#include <cerrno>
#include <tuple>
#include <vector>

#include "battle/UpgradeController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "interface/GameManager.hpp"
#include "interface/UIController.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "progress/GameController.hpp"

namespace {

// Objects are found by path at each use, and again after a restart, since pointers from the first
// run must not be carried into the second.
class PersistenceTest : public ContentTest {
protected:
    void EnterLevelTwo() {
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
        RunSeconds(1.5f);  // restored parts settle into their sockets
    }
    Kiv_Slot* Socket(const std::string& path) { return Find(path)->GetComponent<Kiv_Slot>(); }
    // Needs at least one part on the board, as back() on an empty list is undefined.
    Kiv_Part* LastBoardPart() { return Kiv_GridController::Instance->addedParts.back().part.get(); }
};

TEST_F(PersistenceTest, BoardSocketsZonesUpgradesAndSettingsSurviveAQuitAndARestart) {
    // The prefs are written before Start so that the level opens as for a returning player.
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 2);
    for (const char* key : {"currentLevel", "progressedLevels"}) PlayerPrefs::SetInt(key, 2);
    PlayerPrefs::SetInt("currentMoney", 0);
    // One health step takes 20 of these 60, and the 40 left are checked after the restart.
    PlayerPrefs::SetInt("secondCurrency", 60);
    PlayerPrefs::SetInt("highScore", 0);
    Start();
    EnterLevelTwo();

    // On the start screen: sound off, one step of base health.
    Tap("HUD/StartScreen/Toggles/SfxButton");
    Tap("HUD/StartScreen/Upgrades/HealthButton");
    EXPECT_EQ(UpgradeController::Instance->GetUpgradeLevel(UpgradeType::Health), 2);
    Tap("HUD/StartScreen/PlayButton");

    GameController::Instance->currentMoney = 20000;  // a rich player, to buy everything below
    // Taken before anything is bought, so the last record is the battery the level itself
    // provides.
    Kiv_Part* freeBattery = LastBoardPart();
    Drag(freeBattery->gameObject(), Find("Strip_1/Slot_0"));
    Tap("HUD/Shop/BatteryButton");
    Tap("HUD/Shop/LampButton");
    // The lamp is bought after the battery, which makes it the last record; swapping the two taps
    // would pick up the wrong part.
    Kiv_Part* lamp = LastBoardPart();
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    TapPixel(Pixel(Find("Strip_2/Slot_1")->transform()->position() + Vector3{0, 1.2f, 0}));
    EXPECT_TRUE(Socket("Strip_2/Slot_1")->isUnlocked);
    TapPixel(Pixel(Find("Circuit/Zone_1/LockedPanel/Sign")->transform()->position() + Vector3{0, 0.6f, 0}));
    // The count is one more than the index of the zone just opened: Zone_1 gives 2.
    EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, 2);
    RunSeconds(2.5f);  // the camera settles

    // Read after the last purchase, so the restart must bring back the exact remainder, not the
    // sum set above.
    const int money = GameController::Instance->currentMoney;
    // The layout is confirmed before quitting; otherwise a failure further down could come from a
    // missed drag instead of from saving.
    ASSERT_EQ(Socket("Strip_1/Slot_0")->slottedPart.get(), freeBattery);
    ASSERT_EQ(Socket("Circuit/Lamp_0")->slottedPart.get(), lamp);
    ASSERT_EQ(Kiv_GridController::Instance->UsedSlots(), 1) << "the second battery waits on the board";

    // Quitting comes before the second Start, so that the new run loads what this one leaves
    // behind. The part pointers taken above are not used past this point.
    engine->SendApplicationQuit();
    Start();
    EnterLevelTwo();

    Kiv_Slot* strip = Socket("Strip_1/Slot_0");
    ASSERT_TRUE(strip->slottedPart);
    EXPECT_EQ(strip->slottedPart->type, Kiv_PartType::Soldier);
    Kiv_Slot* lampSocket = Socket("Circuit/Lamp_0");
    ASSERT_TRUE(lampSocket->slottedPart);
    EXPECT_EQ(lampSocket->slottedPart->type, Kiv_PartType::Lamp);
    EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(), 1);
    EXPECT_EQ(GameController::Instance->currentMoney, money);
    EXPECT_TRUE(Socket("Strip_2/Slot_1")->isUnlocked);
    // The neighbouring slot was never paid for, so restoring must open single slots and not the
    // whole strip.
    EXPECT_FALSE(Socket("Strip_2/Slot_2")->isUnlocked);
    EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, 2);
    EXPECT_TRUE(Find("Circuit/Zone_1")->GetComponent<Kiv_Zone>()->unlocked());
    EXPECT_TRUE(Shown("Circuit/Zone_1/UnlockedPanel/Socket_1"));
    EXPECT_EQ(UpgradeController::Instance->GetUpgradeLevel(UpgradeType::Health), 2);
    EXPECT_EQ(GameController::Instance->secondCurrency, 40);
    EXPECT_FALSE(UIController::Instance->manager->canSFX);
    // The flag alone is not enough: the button's second child must also be showing, as the picture
    // for sound off.
    EXPECT_TRUE(Find("HUD/StartScreen/Toggles/SfxButton")->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(PersistenceTest, PartsInTheLanesAreKeptWhenTheLevelEnds) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 2);
    Start();
    EnterLevelTwo();
    Tap("HUD/StartScreen/PlayButton");
    Drag(LastBoardPart()->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Socket("Strip_1/Slot_0")->slotted);
    // The lanes hide their sockets once the level is over; the next level still has the part.
    AutoPlay();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 400));
    player->Stop();
    RunSeconds(1.5f);
    bool soldier = false;
    for (const char* path : {"Strip_1/Slot_0", "Strip_1/Slot_1", "Strip_2/Slot_0"})
        soldier = soldier || Socket(path)->slotted;
    EXPECT_TRUE(soldier);
}

// The session at one moment: what a player would see restored.
struct Moment {
    std::vector<std::tuple<int, int, bool>> board;  // kind, level, in a socket
    int money = 0;
    int secondCurrency = 0;
    int level = 0;
    int zones = 0;
    bool operator==(const Moment&) const = default;
};

Moment Now() {
    Moment moment;
    for (Kiv_Part* part : SceneManager::GetActiveScene().FindObjectsOfType<Kiv_Part>(true))
        if (!part->gameObject()->destroyRequested())
            moment.board.emplace_back(static_cast<int>(part->type), part->partLevel,
                                      part->attachedCircuitSlot.get() != nullptr);
    std::sort(moment.board.begin(), moment.board.end());
    moment.money = GameController::Instance->currentMoney;
    moment.secondCurrency = GameController::Instance->secondCurrency;
    moment.level = GameController::Instance->currentLevel;
    moment.zones = Kiv_CircuitManager::Instance->zonesUnlocked;
    return moment;
}

class LevelChangeSaveTest : public PersistenceTest, public ::testing::WithParamInterface<bool> {};

// The save file cannot be written at the level change (the win's save point and the next-level
// button's both fail on a full disk), then space is back: the next level goes on from the
// session's moment, never from the older save on disk, and that moment reaches the disk.
TEST_P(LevelChangeSaveTest, TheNextLevelGoesOnFromTheSessionWhenTheSaveCannotBeWritten) {
    const bool diskFull = GetParam();
    PlayerPrefs::SetInts(
        {{"currentLevel", 2}, {"progressedLevels", 2}, {"currentMoney", 0}, {"secondCurrency", 0}, {"highScore", 0}});
    EnterLevelAsReturningPlayer();
    GameController::Instance->currentMoney = 5000;
    Drag(LastBoardPart()->gameObject(), Find("Strip_1/Slot_0"));
    Tap("HUD/Shop/BatteryButton");
    Tap("HUD/Shop/LampButton");
    int failed = 0;
    // Full from the win until the next level's scene is in: its controller has won nothing yet.
    engine->storageFaults().beforeStep = [&](StorageFaults::Step step, const std::string& path) {
        const bool atTheChange = GameController::Instance && GameController::Instance->LevelWon();
        if (!diskFull || !atTheChange || step != StorageFaults::Step::Write ||
            path.find("Kiv_PartData") == std::string::npos)
            return 0;
        ++failed;
        return ENOSPC;
    };
    RunSeconds(3);  // the lane's soldiers go out
    // Every tower standing falls to one blow, area after area, until the level is won.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>())
                tower->TakeDamage(1000);
            return Shown("HUD/LevelComplete/NextButton");
        },
        120));
    ASSERT_TRUE(GameController::Instance->LevelWon());
    RunSeconds(1.5f);  // a held save is written again meanwhile, and fails again
    const Moment atNext = Now();
    Debug::Capture log;
    Tap("HUD/LevelComplete/NextButton");
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 2));
    RunSeconds(1.5f);  // restored parts settle; a held save is written again
    EXPECT_EQ(failed > 0, diskFull);
    EXPECT_EQ(log.Contains("Restoring the session's last save, which is not on disk yet"), diskFull);
    EXPECT_TRUE(SaveSwitch::On());

    Moment entered = Now();
    EXPECT_EQ(entered, atNext) << "the next level did not go on from the session's moment";

    // On disk, one moment again: the save holds the session's and the store its number.
    std::string why;
    const std::optional<Kiv_SceneData> saved = Kiv_SaveFile::ReadFile(Kiv_CircuitManager::SavePath(), why);
    ASSERT_TRUE(saved && saved->progress) << why;
    EXPECT_EQ(saved->generation, PlayerPrefs::GetInt("saveGeneration", -1));
    EXPECT_EQ(saved->progress->currentLevel, 3);
    EXPECT_EQ(saved->income, atNext.money);
    EXPECT_EQ(saved->partData.size(), atNext.board.size());
}
INSTANTIATE_TEST_SUITE_P(Disk, LevelChangeSaveTest, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "Full" : "Fine"; });

}  // namespace

namespace {
// The store and the save file as a start finds them after a kill or a refused save: one save
// point apart, each way.
struct ApartCase {
    const char* what;
    int storeLevel, storeGeneration;
    int saveLevel, saveGeneration;
};

class ApartTest : public PersistenceTest, public ::testing::WithParamInterface<ApartCase> {};
}  // namespace

// Whichever way the two are apart, the start plays the save's moment: its level with its board,
// money and zones, and the store is written from it.
TEST_P(ApartTest, AStartTakesTheSavesWholeMomentWhenTheStoreIsApartFromIt) {
    const ApartCase c = GetParam();
    PlayerPrefs::SetInts({{"TutorialDone", 1},
                          {"LastScene", c.storeLevel},
                          {"currentLevel", c.storeLevel},
                          {"progressedLevels", c.storeLevel},
                          {"currentMoney", 111},
                          {"secondCurrency", 222},
                          {"highScore", 0},
                          {"saveGeneration", c.storeGeneration}});
    Kiv_SceneData save;
    save.partData.push_back({.partLevel = 3, .partTypeIndex = 0});
    save.partData.push_back({.partLevel = 2, .partTypeIndex = 1});
    save.income = 4321;
    save.unlockedZones = 2;
    save.generation = c.saveGeneration;
    save.progress = SavedProgress{.currentLevel = c.saveLevel,
                                  .progressedLevels = c.saveLevel,
                                  .secondCurrency = 333,
                                  .highScore = 0,
                                  .lastScene = c.saveLevel,
                                  .tutorialDone = true};
    ASSERT_TRUE(Files::WriteAllText(Kiv_CircuitManager::SavePath(), Kiv_SaveFile::Write(save)));

    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() > 0; }, 5));
    RunSeconds(1.5f);
    EXPECT_EQ(SceneIndex(), c.saveLevel);
    EXPECT_EQ(GameController::Instance->currentLevel, c.saveLevel);
    EXPECT_EQ(GameController::Instance->currentMoney, 4321);
    EXPECT_EQ(GameController::Instance->secondCurrency, 333);
    EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, 2);
    EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), c.saveLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("saveGeneration"), c.saveGeneration);
}
INSTANTIATE_TEST_SUITE_P(EachWay, ApartTest,
                         ::testing::Values(ApartCase{"killed between the save and the store's commit", 2, 6, 3, 7},
                                           ApartCase{"the save of the last save point was refused", 3, 7, 2, 6},
                                           ApartCase{"the store from another run's numbering", 4, 40, 3, 2}),
                         [](const auto& row) {
                             return std::string(row.param.storeGeneration < row.param.saveGeneration ? "SaveAhead"
                                                : row.param.storeGeneration - row.param.saveGeneration == 1
                                                    ? "StoreAhead"
                                                    : "FarApart");
                         });
