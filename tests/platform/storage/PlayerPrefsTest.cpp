#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "platform/time/Engine.hpp"

namespace fs = std::filesystem;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { path = dir + "/prefs.db"; }
    void TearDown() override {
        engine.reset();  // closes the store before its folder goes
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
        return found;
    }
    static bool HasErrorNaming(const Debug::Capture& capture, const std::string& text) {
        for (const auto& line : capture.Lines())
            if (line.level == Debug::Level::Error && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A store with a few of the player's values, closed.
    void MakeStore() {
        PlayerPrefs::OpenFile(path);
        PlayerPrefs::SetInts({{"currentLevel", 4}, {"currentMoney", 6150}, {"LastScene", 4}});
        PlayerPrefs::UseStore(nullptr);
    }
    TempFolder folder{"prefs"};
    const std::string dir = folder.str();
    // The store, the save switch and the storage faults are the engine's.
    std::optional<Engine> engine{std::in_place, EngineOptions{.installSystems = false}};
    std::string path;
};
}  // namespace

TEST_F(PlayerPrefsTest, DefaultStoreIsMemoryWithDefaults) {
    // With no store given, the calls still work: values are kept in memory, and an absent key
    // gives 0 or the default passed by the caller.
    PlayerPrefs::UseStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ZunLevel", 7), 7);
    PlayerPrefs::SetInt("currentLevel", 3);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("currentLevel"));
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 9), 3);
    PlayerPrefs::DeleteKey("currentLevel");
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveClosingAndReopening) {
    PlayerPrefs::OpenFile(path);
    PlayerPrefs::SetInt("currentMoney", 9999999);
    PlayerPrefs::SetInt("secondCurrency", -5);
    PlayerPrefs::SetInt("Strip_1_slot_0", 1);
    // A second write to the same key replaces the first, so 2 is expected after reopening.
    PlayerPrefs::SetInt("Strip_1_slot_0", 2);
    PlayerPrefs::SetInt("gone", 4);
    PlayerPrefs::DeleteKey("gone");
    // Quotes and SQL inside a key must be stored as plain text. The other values read back below
    // show that the table survived.
    PlayerPrefs::SetInt("key with 'quotes'; DROP TABLE prefs", 8);
    PlayerPrefs::UseStore(nullptr);  // closes the file

    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 9999999);
    EXPECT_EQ(PlayerPrefs::GetInt("secondCurrency"), -5);
    EXPECT_EQ(PlayerPrefs::GetInt("Strip_1_slot_0"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("key with 'quotes'; DROP TABLE prefs"), 8);

    // Closing and reopening after this shows that the keys were removed from the file and not just
    // from memory.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::UseStore(nullptr);
    PlayerPrefs::OpenFile(path);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentMoney"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Strip_1_slot_0"));
}

TEST_F(PlayerPrefsTest, WritesAreDurableWithoutClosing) {
    PlayerPrefs::OpenFile(path);
    PlayerPrefs::SetInt("TutorialDone", 1);
    // A second connection sees the committed value while the first is still open, as a restart
    // after a killed process would.
    auto other = SqlitePrefsStore::Open(path);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Get("TutorialDone", 0), 1);
}

TEST_F(PlayerPrefsTest, GarbageFileIsReportedKeptAsideAndReplaced) {
    {
        // The inner scope closes the stream, so the bytes are on file before the store opens it.
        std::ofstream garbage(path, std::ios::binary);
        garbage << "this is not a database, just some bytes that were here before";
    }
    Debug::Capture capture;
    PlayerPrefs::OpenFile(path);

    EXPECT_TRUE(HasErrorNaming(capture, path));
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0]);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // rfind with position 0 tests for a prefix: the file set aside still holds the original bytes.
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u);

    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    // Written, closed and read back to show that the replacement is a real file store and not the
    // memory fallback.
    PlayerPrefs::SetInt("currentLevel", 4);
    PlayerPrefs::UseStore(nullptr);
    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 4);
}

TEST_F(PlayerPrefsTest, TruncatedDatabaseIsMovedAsideToo) {
    PlayerPrefs::OpenFile(path);
    // Enough rows to make the file much larger than the 4196 bytes it is cut to, so the resize
    // removes pages instead of growing the file.
    for (int i = 0; i < 500; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
    // Closing the last connection folds the write-ahead log into the main file. Without that, rows
    // could still sit in the log and escape the cut.
    PlayerPrefs::UseStore(nullptr);
    fs::resize_file(path, 4096 + 100);  // header intact, pages cut

    Debug::Capture capture;
    PlayerPrefs::OpenFile(path);
    EXPECT_TRUE(HasErrorNaming(capture, path));
    EXPECT_EQ(AsideFiles().size(), 1u);
    PlayerPrefs::SetInt("after", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A plain file stands where a folder is needed, so nothing can be created below it, whatever
    // rights the test runs with.
    std::ofstream(dir + "/plainfile") << "x";
    std::string impossible = dir + "/plainfile/prefs.db";
    Debug::Capture capture;
    PlayerPrefs::OpenFile(impossible);
    EXPECT_TRUE(HasErrorNaming(capture, impossible));
    PlayerPrefs::SetInt("canSFX", 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("canSFX"));
    EXPECT_EQ(PlayerPrefs::GetInt("canSFX", 1), 0);
}

TEST_F(PlayerPrefsTest, FileLockedByAnotherCopyIsNotMovedAside) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The open exclusive transaction holds the database lock until the ROLLBACK at the end, so the
    // store finds the file busy, not damaged.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const std::string before = Bytes(path);
    Debug::Capture capture;
    PlayerPrefs::OpenFile(path);
    EXPECT_TRUE(HasErrorNaming(capture, path));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Bytes(path), before);
    // The game plays on in memory, and nothing of the player's may be written over.
    EXPECT_FALSE(SaveSwitch::On());
    EXPECT_NE(SaveSwitch::Reason().find("in use by another program"), std::string::npos);
    PlayerPrefs::SetInt("currentLevel", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    // The switch covers more than preferences: a plain file write is refused as well, and no file
    // appears.
    EXPECT_FALSE(Files::WriteAllText(dir + "/Kiv_PartData.json", "{}"));
    EXPECT_FALSE(fs::exists(dir + "/Kiv_PartData.json"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A full disk, an I/O error or a folder that cannot be written is not damage: the store stays
// where it is, byte for byte, and this run does not save.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedForLackOfDiskIsLeftAlone) {
    for (int error : {ENOSPC, EIO, EROFS, EACCES}) {
        SCOPED_TRACE(std::strerror(error));
        MakeStore();
        const std::string before = Bytes(path);
        engine->storageFaults().beforeStep = [error](StorageFaults::Step, const std::string&) { return error; };
        Debug::Capture capture;
        PlayerPrefs::OpenFile(path);
        engine->storageFaults().beforeStep = nullptr;
        PlayerPrefs::UseStore(nullptr);
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_EQ(Bytes(path), before);
        EXPECT_FALSE(SaveSwitch::On());
        EXPECT_TRUE(HasErrorNaming(capture, path));
        engine.emplace(EngineOptions{.installSystems = false});  // the next run saves again
        PlayerPrefs::OpenFile(path);
        EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 6150);
        PlayerPrefs::UseStore(nullptr);
    }
}

TEST_F(PlayerPrefsTest, AFailedWriteIsWrittenAgainWithTheNextChange) {
    PlayerPrefs::OpenFile(path);
    int failing = ENOSPC;
    engine->storageFaults().beforeStep = [&](StorageFaults::Step, const std::string&) { return failing; };
    Debug::Capture capture;
    PlayerPrefs::SetInt("currentMoney", 500);
    EXPECT_TRUE(HasErrorNaming(capture, path));
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 500);
    failing = 0;
    // The same value again must not be taken as already stored.
    PlayerPrefs::SetInt("currentMoney", 500);
    EXPECT_FALSE(static_cast<SqlitePrefsStore&>(PlayerPrefs::Store()).HasUnsavedChanges());
    failing = EIO;
    PlayerPrefs::SetInt("canSFX", 0);
    PlayerPrefs::DeleteKey("currentMoney");
    failing = 0;
    PlayerPrefs::SetInt("highScore", 3);  // any later change carries the earlier ones
    PlayerPrefs::UseStore(nullptr);
    auto reopened = SqlitePrefsStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get("canSFX", 1), 0);
    EXPECT_FALSE(reopened->Has("currentMoney"));
    EXPECT_EQ(reopened->Get("highScore", 0), 3);
}

// Damage that appears while the game runs passes no check at open; the first write that SQLite
// refuses as malformed sets the file aside and writes what the game holds into a fresh store.
TEST_F(PlayerPrefsTest, AStoreFoundDamagedByAWriteIsSetAsideAndRebuilt) {
    PlayerPrefs::OpenFile(path);
    PlayerPrefs::SetInts({{"currentLevel", 4}, {"currentMoney", 6150}, {"Strip_1_slot_2", 1}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Through a second connection, the automatic index of the prefs table is pointed at page 2, so
    // the schema no longer fits the data. The changed schema_version makes the connection that is
    // already open reload that schema at its next statement.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET rootpage=2 WHERE "
                           "name='sqlite_autoindex_prefs_1'; PRAGMA schema_version=1000;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    Debug::Capture capture;
    // This write meets the damage. The rebuilt file must hold the new level 5 and also the values
    // that were not touched, such as 6150.
    PlayerPrefs::SetInt("currentLevel", 5);
    EXPECT_TRUE(HasErrorNaming(capture, "rebuilt the store from the values in memory"));
    EXPECT_EQ(AsideFiles().size(), 1u);
    // One more change after the rebuild shows that later writes go to the fresh store.
    PlayerPrefs::SetInt("secondCurrency", 40);
    PlayerPrefs::UseStore(nullptr);

    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 6150);
    EXPECT_TRUE(PlayerPrefs::HasKey("Strip_1_slot_2"));
    EXPECT_EQ(PlayerPrefs::GetInt("secondCurrency"), 40);
}

// Every durable step of the store passes the fault hook, so a test can stop or fail any of them.
TEST_F(PlayerPrefsTest, TheStoresDurableStepsPassTheFaultHook) {
    std::vector<StorageFaults::Step> steps;
    engine->storageFaults().beforeStep = [&](StorageFaults::Step step, const std::string& file) {
        EXPECT_EQ(file.rfind(path, 0), 0u) << file;
        if (file.ends_with("-shm")) return 0;  // the shared index, not the player's data
        steps.push_back(step);
        return 0;
    };
    PlayerPrefs::OpenFile(path);
    const std::size_t afterOpen = steps.size();
    PlayerPrefs::SetInts({{"a", 1}, {"b", 2}});
    EXPECT_GT(steps.size(), afterOpen);
    EXPECT_NE(std::find(steps.begin(), steps.end(), StorageFaults::Step::Write), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), StorageFaults::Step::Sync), steps.end());
    PlayerPrefs::UseStore(nullptr);  // the last close removes the write-ahead log
    EXPECT_NE(std::find(steps.begin(), steps.end(), StorageFaults::Step::Delete), steps.end());
}

// Every change is its own commit, so a long session makes many; the write-ahead log is folded
// back into the store as it goes and never grows with the session (on a tight disk a grown log
// made every later write fail).
TEST_F(PlayerPrefsTest, TheWriteAheadLogStaysSmallOverALongSession) {
    PlayerPrefs::OpenFile(path);
    std::uintmax_t largestLog = 0;
    for (int change = 1; change <= 600; ++change) {
        PlayerPrefs::SetInts({{"currentMoney", change * 7}, {"Strip_" + std::to_string(change % 40), change}});
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path + "-wal", ec);
        if (!ec) largestLog = std::max(largestLog, size);
    }
    EXPECT_LT(largestLog, 160u * 1024) << "the log grew with the session";
    PlayerPrefs::UseStore(nullptr);
    auto reopened = SqlitePrefsStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get("currentMoney", 0), 600 * 7);
    EXPECT_EQ(reopened->Get("Strip_39", 0), 599);
}
