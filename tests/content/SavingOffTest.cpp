// A store another program holds locked: the game waits a moment, then plays without saving,
// says so on screen and in the log, and leaves the player's save and store as they were.
#include "ContentTest.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "progress/SavingOffNotice.hpp"

namespace {
std::string Bytes(const std::string& file) { return Files::ReadAllText(file).value_or("<none>"); }

class SavingOffTest : public ContentTest {
protected:
    void TearDown() override {
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
    }
    sqlite3* other = nullptr;
};
}  // namespace

TEST_F(SavingOffTest, AStoreLockedByAnotherProgramLeavesThePlayersFilesAsTheyWere) {
    const std::string store = DataFolder::Combine("prefs-locked.sqlite3");
    std::remove(store.c_str());
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                           "INSERT INTO prefs VALUES ('TutorialDone', 1), ('LastScene', 3), ('currentLevel', 3),"
                           "('progressedLevels', 3), ('currentMoney', 6150);"
                           "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('x', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(
        Files::WriteAllText(Kiv_CircuitManager::SavePath(), R"({"partData": [], "income": 6150, "unlockedZones": 2})"));
    const std::string saveBefore = Bytes(Kiv_CircuitManager::SavePath());
    const std::string storeBefore = Bytes(store);

    Debug::Capture log;
    Start([&] { PlayerPrefs::OpenFile(store); });
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() >= 1; }, 5));
    RunSeconds(1);
    EXPECT_TRUE(Shown("SavingOffNotice/Band/Title"));
    bool told = false;
    for (const auto& line : log.Lines()) told = told || line.text.starts_with("Saving is off for this run: ");
    EXPECT_TRUE(told);
    engine->SendApplicationQuit();

    EXPECT_EQ(Bytes(Kiv_CircuitManager::SavePath()), saveBefore);
    EXPECT_FALSE(Files::Exists(Kiv_CircuitManager::BackupPath()));
    EXPECT_EQ(Bytes(store), storeBefore);
    engine.reset();  // the next run saves again
    Files::Delete(Kiv_CircuitManager::SavePath());
    Files::Delete(store);
}

namespace {
// How a store that opened well stops taking writes in the middle of play.
// The last two fail the save file alone (its folder read-only, a disk full of it), the store
// writing on.
enum class WriteFault { LockedByAnotherProgram, ReadOnlyDisk, FullDisk, SaveFileReadOnly, SaveFileFull };

class SavingOffInPlayTest : public SavingOffTest, public ::testing::WithParamInterface<WriteFault> {};
}  // namespace

// The store opened and read, then every write fails: the run stops saving at once with the notice
// and its reason, instead of logging each lost write while the save file moves on without it.
TEST_P(SavingOffInPlayTest, AStoreThatStopsTakingWritesTurnsSavingOffWithTheNotice) {
    const std::string store = DataFolder::Combine("prefs-in-play.sqlite3");
    for (const char* side : {"", "-wal", "-shm"}) std::remove((store + side).c_str());
    {
        auto made = SqlitePrefsStore::Open(store);
        ASSERT_NE(made, nullptr);
        made->SetMany({{"TutorialDone", 1},
                       {"LastScene", 2},
                       {"currentLevel", 2},
                       {"progressedLevels", 2},
                       {"currentMoney", 0},
                       {"secondCurrency", 0},
                       {"highScore", 0}});
    }
    Start([&] { PlayerPrefs::OpenFile(store); });
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
    RunSeconds(1.5f);
    Tap("HUD/StartScreen/PlayButton");
    AutoPlay();
    RunSeconds(3);
    ASSERT_TRUE(SaveSwitch::On());

    long stepsTried = 0;
    switch (GetParam()) {
        case WriteFault::LockedByAnotherProgram:
            ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case WriteFault::ReadOnlyDisk:
        case WriteFault::FullDisk:
        case WriteFault::SaveFileReadOnly:
        case WriteFault::SaveFileFull: {
            const WriteFault fault = GetParam();
            const int error = fault == WriteFault::FullDisk || fault == WriteFault::SaveFileFull ? ENOSPC : EROFS;
            const bool saveFileOnly = fault == WriteFault::SaveFileReadOnly || fault == WriteFault::SaveFileFull;
            engine->storageFaults().beforeStep = [&stepsTried, error, saveFileOnly](StorageFaults::Step,
                                                                                    const std::string& path) {
                if (saveFileOnly && path.find("Kiv_PartData") == std::string::npos) return 0;
                ++stepsTried;
                return error;
            };
            break;
        }
    }

    Debug::Capture log;
    double longestSave = 0;
    // The player leaves and comes back now and then; each leaving is a save point.
    for (int round = 0; round < 12 && SaveSwitch::On(); ++round) {
        const auto before = std::chrono::steady_clock::now();
        engine->SendApplicationPause(true);
        longestSave = std::max(longestSave,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        engine->SendApplicationPause(false);
        RunSeconds(2);
        // A lock is given time to be let go before it counts as kept.
        if (GetParam() == WriteFault::LockedByAnotherProgram)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ASSERT_FALSE(SaveSwitch::On());
    // A save point writes the save file first: a disk that refuses everything is found there.
    const bool named = SaveSwitch::Reason().find(store) != std::string::npos ||
                       SaveSwitch::Reason().find(Kiv_CircuitManager::SavePath()) != std::string::npos;
    EXPECT_TRUE(named) << SaveSwitch::Reason();
    engine->Frame(1.0f / 60.0f);
    EXPECT_TRUE(Shown("SavingOffNotice/Band/Title"));
    EXPECT_TRUE(Shown("SavingOffNotice/Band/Reason"));
    EXPECT_LT(longestSave, 0.1) << "a save stalled the frame";

    // From then on the run leaves the player's files alone, even once the disk or the lock is back.
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    const long stepsAtOff = stepsTried;
    engine->storageFaults().beforeStep = [&stepsTried](StorageFaults::Step, const std::string&) {
        ++stepsTried;
        return 0;
    };
    const std::string saveAtOff = Bytes(Kiv_CircuitManager::SavePath());
    const int moneyAtOff = SqlitePrefsStore::Open(store)->Get("currentMoney", -1);
    RunSeconds(3);
    engine->SendApplicationPause(true);
    engine->SendApplicationQuit();
    EXPECT_EQ(stepsTried, stepsAtOff);
    EXPECT_EQ(Bytes(Kiv_CircuitManager::SavePath()), saveAtOff);
    EXPECT_EQ(SqlitePrefsStore::Open(store)->Get("currentMoney", -1), moneyAtOff);
    player.reset();
    engine.reset();
    for (const char* side : {"", "-wal", "-shm"}) std::remove((store + side).c_str());
}

INSTANTIATE_TEST_SUITE_P(EachCause, SavingOffInPlayTest,
                         ::testing::Values(WriteFault::LockedByAnotherProgram, WriteFault::ReadOnlyDisk,
                                           WriteFault::FullDisk, WriteFault::SaveFileReadOnly,
                                           WriteFault::SaveFileFull),
                         [](const ::testing::TestParamInfo<WriteFault>& cause) {
                             switch (cause.param) {
                                 case WriteFault::LockedByAnotherProgram: return std::string("LockedByAnotherProgram");
                                 case WriteFault::ReadOnlyDisk: return std::string("ReadOnlyDisk");
                                 case WriteFault::FullDisk: return std::string("FullDisk");
                                 case WriteFault::SaveFileReadOnly: return std::string("SaveFileReadOnly");
                                 case WriteFault::SaveFileFull: return std::string("SaveFileFull");
                             }
                             return std::string("Unknown");
                         });
