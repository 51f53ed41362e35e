// A store SQLite finds sound but whose progress was damaged (a flipped byte in a key name passes
// its check): the game keeps it aside for the player, tells them, and writes no defaults over it.
#include "ContentTest.hpp"

#include <sqlite3.h>

#include <filesystem>

#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "progress/StoreSetAsideNotice.hpp"

namespace fs = std::filesystem;

namespace {
class DamagedStoreTest : public ContentTest {
protected:
    void TearDown() override {
        player.reset();
        engine.reset();  // closes the store before its folder goes
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
                !entry.path().string().ends_with("-wal"))
                found.push_back(entry.path());
        return found;
    }
    // A returning player's store at level 4, closed.
    void MakeStore() {
        auto made = SqlitePrefsStore::Open(store);
        ASSERT_NE(made, nullptr);
        made->SetMany({{"TutorialDone", 1},
                       {"LastScene", 4},
                       {"currentLevel", 4},
                       {"progressedLevels", 4},
                       {"currentMoney", 4445},
                       {"secondCurrency", 466},
                       {"highScore", 3}});
    }
    static void Rename(const std::string& file, const char* from, const char* to) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE prefs SET key='") + to + "' WHERE key='" + from + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void StartOnTheStore() {
        Start([&] { PlayerPrefs::OpenFile(store); });
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() >= 1; }, 5));
        RunSeconds(1);
    }

    TempFolder folder{"damaged-store"};
    const std::string store = folder.str() + "/prefs.sqlite3";
};
}  // namespace

TEST_F(DamagedStoreTest, AStoreMissingOneProgressKeyIsKeptAsideAndThePlayerIsTold) {
    struct Case {
        const char* damagedKey;  // renamed by one letter, as a flipped bit in the file would
        const char* renamedTo;
    };
    for (const Case& c : {Case{"currentLevel", "currentLevem"}, Case{"secondCurrency", "secondCurrencz"},
                          Case{"highScore", "highScorf"}}) {
        SCOPED_TRACE(c.damagedKey);
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(store + side);
        MakeStore();
        Rename(store, c.damagedKey, c.renamedTo);

        Debug::Capture log;
        StartOnTheStore();
        EXPECT_TRUE(Shown("StoreSetAsideNotice/Band/Title"));
        EXPECT_NE(PlayerPrefs::SetAsideReport().find(c.damagedKey), std::string::npos) << PlayerPrefs::SetAsideReport();
        EXPECT_TRUE(SaveSwitch::On());
        engine->SendApplicationQuit();
        player.reset();
        engine.reset();

        // The player's values are all in the kept file, none written over.
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        auto kept = SqlitePrefsStore::Open(aside[0].string());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Get(c.renamedTo, -1), c.damagedKey == std::string("currentLevel")     ? 4
                                              : c.damagedKey == std::string("secondCurrency") ? 466
                                                                                              : 3);
        EXPECT_EQ(kept->Get("progressedLevels", -1), 4);
        EXPECT_EQ(kept->Get("currentMoney", -1), 4445);
        EXPECT_FALSE(kept->Has(c.damagedKey));
    }
}

// A whole store, and a store with no progress yet, are the player's as they are.
TEST_F(DamagedStoreTest, AWholeStoreIsKeptInPlace) {
    MakeStore();
    StartOnTheStore();
    EXPECT_FALSE(Shown("StoreSetAsideNotice"));
    EXPECT_TRUE(PlayerPrefs::SetAsideReport().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("secondCurrency"), 466);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 4);
    engine->SendApplicationQuit();
    player.reset();
    engine.reset();
    EXPECT_TRUE(AsideFiles().empty());
}
