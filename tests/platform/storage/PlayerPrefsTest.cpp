#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Debug.hpp"
#include "platform/storage/MemoryPrefsStore.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"

namespace fs = std::filesystem;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/voltlane-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/prefs.db";
    }
    void TearDown() override {
        PlayerPrefs::UseStore(std::make_unique<MemoryPrefsStore>());
        fs::remove_all(dir);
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
    std::string dir;
    std::string path;
};
}  // namespace

TEST_F(PlayerPrefsTest, DefaultStoreIsMemoryWithDefaults) {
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
    PlayerPrefs::SetInt("Strip_1_slot_0", 2);
    PlayerPrefs::SetInt("gone", 4);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("key with 'quotes'; DROP TABLE prefs", 8);
    PlayerPrefs::UseStore(nullptr);  // closes the file

    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMoney"), 9999999);
    EXPECT_EQ(PlayerPrefs::GetInt("secondCurrency"), -5);
    EXPECT_EQ(PlayerPrefs::GetInt("Strip_1_slot_0"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("key with 'quotes'; DROP TABLE prefs"), 8);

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
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u);

    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    PlayerPrefs::SetInt("currentLevel", 4);
    PlayerPrefs::UseStore(nullptr);
    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 4);
}

TEST_F(PlayerPrefsTest, TruncatedDatabaseIsMovedAsideToo) {
    PlayerPrefs::OpenFile(path);
    for (int i = 0; i < 500; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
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
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    Debug::Capture capture;
    PlayerPrefs::OpenFile(path);
    EXPECT_TRUE(HasErrorNaming(capture, path));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(fs::exists(path));
    PlayerPrefs::SetInt("currentLevel", 2);  // kept in memory for this run
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
