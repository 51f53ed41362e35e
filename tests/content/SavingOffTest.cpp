// A store another program holds locked: the game waits a moment, then plays without saving,
// says so on screen and in the log, and leaves the player's save and store as they were.
#include "ContentTest.hpp"

#include <sqlite3.h>

#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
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
