// A store SQLite finds sound but whose progress was damaged (a flipped byte in a key name passes
// its check): the game keeps it aside for the player, tells them, and writes no defaults over it.
// A store that is lost while the save file is good: the save file's progress is the player's.
#include "ContentTest.hpp"


#include <filesystem>
#include <optional>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "fixtures/StoreDamage.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "progress/GameController.hpp"
#include "progress/SavePoint.hpp"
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
        ASSERT_EQ(RenameStoredKey(store, c.damagedKey, c.renamedTo), "");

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

namespace {
class LostStoreTest : public DamagedStoreTest {
protected:
    void Keep(const fs::path& file, const fs::path& copy) {
        fs::remove(copy);
        if (fs::exists(file)) fs::copy_file(file, copy);
    }
};
}  // namespace

// The store is lost (damaged, emptied or gone) and the save file the game wrote is good: its
// progress is the player's. The game starts in the save's level with its board, money and zones,
// and does not replay the tutorial over it.
TEST_F(LostStoreTest, AGoodSaveFileBringsBackTheProgressOfALostStore) {
    // A returning player's game, saved by the game itself at a quit.
    MakeStore();
    ASSERT_TRUE(Files::WriteAllText(Kiv_CircuitManager::SavePath(),
                                    R"({"partData": [{"partLevel": 3, "partTypeIndex": 0, "slotted": false,
                                    "slotIndex": 0}, {"partLevel": 2, "partTypeIndex": 1, "slotted": false,
                                    "slotIndex": 0}], "income": 4445, "unlockedZones": 2})"));
    StartOnTheStore();
    ASSERT_EQ(SceneIndex(), 4);
    engine->SendApplicationQuit();
    player.reset();
    engine.reset();
    std::string why;
    const std::optional<Kiv_SceneData> saved = Kiv_SaveFile::ReadFile(Kiv_CircuitManager::SavePath(), why);
    ASSERT_TRUE(saved && saved->progress) << why;
    ASSERT_EQ(saved->unlockedZones, 2);
    ASSERT_EQ(saved->progress->currentLevel, 4);
    const fs::path goodStore = folder.path() / "good.sqlite3";
    const fs::path goodSave = folder.path() / "good.json";
    Keep(store, goodStore);
    Keep(Kiv_CircuitManager::SavePath(), goodSave);
    ASSERT_FALSE(fs::exists(store + "-wal")) << "the closed store is one file";

    for (const StoreDamage damage : kStoreDamages) {
        SCOPED_TRACE(Name(damage));
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(store + side);
        Files::Delete(Kiv_CircuitManager::BackupPath());
        Keep(goodStore, store);
        Keep(goodSave, Kiv_CircuitManager::SavePath());
        ASSERT_EQ(Damage(store, damage), "");

        StartOnTheStore();
        RunSeconds(1);
        EXPECT_EQ(SceneIndex(), saved->progress->lastScene) << "the tutorial or another scene was started";
        EXPECT_FALSE(Kiv_TutorialController::Instance);
        GameController* gc = GameController::Instance.get();
        ASSERT_TRUE(gc);
        EXPECT_EQ(gc->currentLevel, saved->progress->currentLevel);
        EXPECT_EQ(gc->progressedLevels, saved->progress->progressedLevels);
        EXPECT_EQ(gc->secondCurrency, saved->progress->secondCurrency);
        EXPECT_EQ(gc->highScore, saved->progress->highScore);
        EXPECT_EQ(gc->currentMoney, saved->income);
        EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, saved->unlockedZones);
        EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(), static_cast<int>(saved->partData.size()));
        EXPECT_TRUE(PlayerPrefs::HasKey("TutorialDone"));
        // A store that was there and damaged is told of, with the progress's rescue.
        if (damage != StoreDamage::Deleted && damage != StoreDamage::NoTable) {
            EXPECT_TRUE(Shown("StoreSetAsideNotice/Band/Title"));
            EXPECT_TRUE(SavePoint::Current().progressFromSave);
        }
        engine->SendApplicationQuit();
        player.reset();
        engine.reset();

        // What the quit wrote is still the player's game, not a tutorial's.
        const std::optional<Kiv_SceneData> after = Kiv_SaveFile::ReadFile(Kiv_CircuitManager::SavePath(), why);
        ASSERT_TRUE(after && after->progress) << why;
        EXPECT_EQ(after->progress->currentLevel, saved->progress->currentLevel);
        EXPECT_EQ(after->unlockedZones, saved->unlockedZones);
        EXPECT_EQ(after->income, saved->income);
        EXPECT_EQ(after->partData.size(), saved->partData.size());
    }
}
