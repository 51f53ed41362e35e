/*
 * Checks whole-file reads, writes, copies and moves, and the choice of the data folder. A write
 * goes to a ".tmp" file beside the target and is then renamed over it, so a failure or a kill
 * leaves the old content readable. The tests bring such failures about through the engine's
 * storage faults and, for the kill, in a forked child. Failures come back as false or nullopt, and
 * a Debug::Capture shows which of them are also logged.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/time/Engine.hpp"

namespace fs = std::filesystem;

namespace {
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { file = dir + "/Kiv_PartData.json"; }
    // An empty path drops the chosen folder, so later tests do not inherit one inside a deleted
    // directory.
    void TearDown() override { DataFolder::Set(""); }
    TempFolder folder{"files"};
    const std::string dir = folder.str();
    // Whether saving is on, and the storage faults, are the engine's.
    Engine engine{EngineOptions{.installSystems = false}};
    std::string file;
};
}  // namespace

TEST_F(FilesTest, WriteReadDeleteRoundTrip) {
    EXPECT_FALSE(Files::Exists(file));
    ASSERT_TRUE(Files::WriteAllText(file, "{\n    \"income\": 5\n}"));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAllText(file), "{\n    \"income\": 5\n}");
    ASSERT_TRUE(Files::WriteAllText(file, ""));
    // An empty file reads as "", while a missing one gives nullopt; callers can tell the two
    // apart.
    EXPECT_EQ(Files::ReadAllText(file), "");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    // Deleting a file that is already gone returns false.
    EXPECT_FALSE(Files::Delete(file));
}

TEST_F(FilesTest, ReadingAMissingFileIsReported) {
    Debug::Capture capture;
    EXPECT_EQ(Files::ReadAllText(dir + "/missing.json"), std::nullopt);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Debug::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find("missing.json"), std::string::npos);
}

TEST_F(FilesTest, FailedWriteKeepsThePreviousContent) {
    ASSERT_TRUE(Files::WriteAllText(file, "old board"));
    // The text below is 22 bytes long, so a limit of 3 makes the write fail partway. The old
    // content must survive and the partial temp file must be removed.
    engine.storageFaults().failAfterBytes = 3;
    Debug::Capture capture;
    EXPECT_FALSE(Files::WriteAllText(file, "new board, much longer"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(Files::ReadAllText(file), "old board");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));

    // -1 switches the fault off, and the same path can be written again.
    engine.storageFaults().failAfterBytes = -1;
    EXPECT_TRUE(Files::WriteAllText(file, "new board"));
    EXPECT_EQ(Files::ReadAllText(file), "new board");
}

TEST_F(FilesTest, ProcessKilledBeforeRenameLeavesPreviousContent) {
    ASSERT_TRUE(Files::WriteAllText(file, "old board"));
    // The child works on its own copy of memory, so the hook it sets does not affect the parent's
    // engine. The files on disk are shared, and those are what the parent inspects.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The temp file is complete and synced when the rename is asked for.
        engine.storageFaults().beforeStep = [](StorageFaults::Step step, const std::string&) {
            // _exit ends the child at once, without destructors or exit handlers, much as a kill
            // would. Status 0 tells the parent that the rename step was reached.
            if (step == StorageFaults::Step::Rename) _exit(0);
            return 0;
        };
        Files::WriteAllText(file, "new board");
        // Reached only if the write returned without the hook firing; status 1 then fails the
        // parent's check.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);  // it died at the hook

    EXPECT_EQ(Files::ReadAllText(file), "old board");
    EXPECT_EQ(Files::ReadAllText(file + ".tmp"), "new board");
    // The leftover temp file is simply overwritten by the next save.
    EXPECT_TRUE(Files::WriteAllText(file, "newer board"));
    EXPECT_EQ(Files::ReadAllText(file), "newer board");
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsCleanly) {
    Debug::Capture capture;
    EXPECT_FALSE(Files::WriteAllText(dir + "/no/such/folder/save.json", "x"));
    // WriteAllText does not create missing parent folders, unlike DataFolder::Set below.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(FilesTest, CopyAndMove) {
    ASSERT_TRUE(Files::WriteAllText(file, "parts"));
    EXPECT_TRUE(Files::Copy(file, dir + "/copy.json"));
    EXPECT_EQ(Files::ReadAllText(dir + "/copy.json"), "parts");
    EXPECT_TRUE(Files::Move(dir + "/copy.json", dir + "/moved.json"));
    EXPECT_FALSE(Files::Exists(dir + "/copy.json"));
    EXPECT_EQ(Files::ReadAllText(dir + "/moved.json"), "parts");

    Debug::Capture capture;
    EXPECT_FALSE(Files::Move(dir + "/absent", dir + "/x"));
    EXPECT_FALSE(Files::Copy(dir + "/absent", dir + "/x"));
    EXPECT_FALSE(Files::Exists(dir + "/x"));
    // Each failed call logs one line, so the move and the copy make two, and neither leaves a file
    // at the destination.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(FilesTest, DataFolderChoosesAndCreatesItsFolder) {
    std::string chosen = dir + "/data/deeper";
    DataFolder::Set(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(DataFolder::Combine("Kiv_PartData.json"), chosen + "/Kiv_PartData.json");

    // With no chosen folder the environment decides: an absolute XDG_DATA_HOME gets "/voltlane"
    // appended, and the folder is created.
    DataFolder::Set("");
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the old
    // pointer is only compared with null, to tell unset from empty.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), dir + "/xdg/voltlane");
    EXPECT_TRUE(fs::is_directory(dir + "/xdg/voltlane"));

    const char* oldHome = getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";
    // A relative XDG_DATA_HOME is ignored, so the path falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", (dir + "/home").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), dir + "/home/.local/share/voltlane");

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}
