#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <string>
#include <vector>

#include "CircuitSceneTest.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "progress/GameController.hpp"
#include "progress/SavePoint.hpp"

namespace {

// The accepted baseline for the bad cases. Replace searches for exact pieces of this text, so
// changing its spacing or member order means changing those pieces too.
const char* const kGood = R"({"partData": [{"partLevel": 2, "partTypeIndex": 1, "slotted": true, "slotIndex": 0}],
                             "income": 50, "unlockedZones": 2})";

struct BadFile {
    const char* name;
    std::string text;
};

// Changes the first occurrence only. If the piece is absent, find yields npos and
// std::string::replace throws, so a mistyped case fails loudly instead of testing the unchanged
// good text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A save's progress but its level.
const std::string kProgressRest =
    R"("progressedLevels": 2, "secondCurrency": 0, "highScore": 0, "lastScene": 2, "tutorialDone": true)";

// Files a save could never have written; each must be refused whole.
std::vector<BadFile> BadFiles() {
    const std::string good = kGood;
    return {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "Kiv_PartData v1\nbattery 3\n"},
        {"a list at the root", "[1, 2, 3]"},
        {"partData not a list", R"({"partData": {"a": 1}, "income": 50, "unlockedZones": 2})"},
        {"entry not an object",
         Replace(good, R"({"partLevel": 2, "partTypeIndex": 1, "slotted": true, "slotIndex": 0})", "7")},
        {"level as text", Replace(good, "\"partLevel\": 2", "\"partLevel\": \"2\"")},
        {"slotted as a number", Replace(good, "\"slotted\": true", "\"slotted\": 1")},
        {"fractional level", Replace(good, "\"partLevel\": 2", "\"partLevel\": 2.5")},
        {"huge money", Replace(good, "\"income\": 50", "\"income\": 1e300")},
        {"money past the limit", Replace(good, "\"income\": 50", "\"income\": 10000000")},
        {"huge level", Replace(good, "\"partLevel\": 2", "\"partLevel\": 99999999999999999999")},
        {"huge socket", Replace(good, "\"slotIndex\": 0", "\"slotIndex\": 4294967296")},
        {"negative level", Replace(good, "\"partLevel\": 2", "\"partLevel\": -3")},
        {"level zero", Replace(good, "\"partLevel\": 2", "\"partLevel\": 0")},
        {"negative money", Replace(good, "\"income\": 50", "\"income\": -1")},
        {"negative zones", Replace(good, "\"unlockedZones\": 2", "\"unlockedZones\": -2")},
        {"unknown kind", Replace(good, "\"partTypeIndex\": 1", "\"partTypeIndex\": 3")},
        {"negative kind", Replace(good, "\"partTypeIndex\": 1", "\"partTypeIndex\": -1")},
        {"missing level", Replace(good, "\"partLevel\": 2, ", "")},
        {"missing slotted", Replace(good, "\"slotted\": true, ", "")},
        {"missing money", Replace(good, "\"income\": 50, ", "")},
        {"missing zones", Replace(good, ", \"unlockedZones\": 2", "")},
        {"missing parts", Replace(good, "\"partData\"", "\"parts\"")},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
        {"deep objects in a part",
         Replace(good, "\"partLevel\": 2",
                 "\"x\": " + Repeat("{\"a\": ", 90000) + "1" + std::string(90000, '}') + ", \"partLevel\": 2")},
        {"deep lists unclosed", "{\"partData\": " + std::string(90000, '[')},
        {"negative save point", Replace(good, "\"income\"", "\"generation\": -1, \"income\"")},
        {"progress not an object", Replace(good, "\"income\"", "\"progress\": 4, \"income\"")},
        {"progress without its level",
         Replace(good, "\"income\"", "\"progress\": {" + kProgressRest + "}, \"income\"")},
        {"progress at level 0",
         Replace(good, "\"income\"", "\"progress\": {\"currentLevel\": 0, " + kProgressRest + "}, \"income\"")},
        {"progress with a number for a flag",
         Replace(good, "\"income\"",
                 "\"progress\": {\"currentLevel\": 2, " + Replace(kProgressRest, "true", "1") + "}, \"income\"")},
    };
}

TEST(Kiv_SaveFileReadTest, WhatTheWriterWritesReadsBack) {
    Kiv_SceneData data;
    data.partData.push_back({.position = {1.5f, 2, -3},
                             .parent = 42,
                             .partComponent = 43,
                             .partLevel = 10,
                             .partTypeIndex = 2,
                             .slotted = true,
                             .slotIndex = -1});
    data.partData.push_back({.partLevel = 1, .partTypeIndex = 0});
    data.income = Kiv_SaveFile::kMaxMoney;
    data.unlockedZones = 0;
    data.generation = 17;
    data.progress = SavedProgress{.currentLevel = 5,
                                  .progressedLevels = 33,
                                  .secondCurrency = 748,
                                  .highScore = -2,
                                  .lastScene = 5,
                                  .tutorialDone = true};
    std::string error;
    const auto read = Kiv_SaveFile::Read(Kiv_SaveFile::Write(data), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->partData.size(), 2u);
    EXPECT_EQ(read->partData[0].partLevel, 10);
    EXPECT_EQ(read->partData[0].partTypeIndex, 2);
    EXPECT_TRUE(read->partData[0].slotted);
    EXPECT_EQ(read->partData[0].slotIndex, -1);
    EXPECT_FALSE(read->partData[1].slotted);
    EXPECT_EQ(read->income, Kiv_SaveFile::kMaxMoney);
    EXPECT_EQ(read->unlockedZones, 0);
    EXPECT_EQ(read->generation, 17);
    ASSERT_TRUE(read->progress);
    EXPECT_EQ(read->progress->currentLevel, 5);
    EXPECT_EQ(read->progress->progressedLevels, 33);
    EXPECT_EQ(read->progress->secondCurrency, 748);
    EXPECT_EQ(read->progress->highScore, -2);
    EXPECT_EQ(read->progress->lastScene, 5);
    EXPECT_TRUE(read->progress->tutorialDone);

    // A save from before the progress went with the board reads as it did, with none.
    const auto old = Kiv_SaveFile::Read(kGood, error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->generation, 0);
    EXPECT_FALSE(old->progress);
}

TEST(Kiv_SaveFileReadTest, ExtraMembersAndDamagedPlacementsDoNotMatter) {
    // The position is given as text and still does not cause a refusal, unlike a level given as
    // text, so the reader does not depend on the placement.
    const std::string text = Replace(kGood, "\"partLevel\"", "\"position\": \"here\", \"glow\": true, \"partLevel\"");
    std::string error;
    const auto read = Kiv_SaveFile::Read(Replace(text, "\"income\"", "\"version\": 3, \"income\""), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->partData[0].partLevel, 2);
}

TEST(Kiv_SaveFileReadTest, FilesASaveCouldNotHoldAreRefused) {
    for (const BadFile& bad : BadFiles()) {
        std::string error;
        EXPECT_FALSE(Kiv_SaveFile::Read(bad.text, error)) << bad.name;
        // A refusal must also give its reason, since the scene code has nothing else to report.
        EXPECT_FALSE(error.empty()) << bad.name;
    }
}

class Kiv_SaveFileTest : public CircuitSceneTest {
protected:
    // A session with parts on the board and in a socket, its save written.
    void PlayAndSave() {
        // The scene has to be running before money and parts are set, because starting it is also
        // what loads a save.
        StartScene();
        f.board.settings.gc->currentMoney = 640;
        f.Dock(engine, f.sockets[1], Kiv_PartType::Soldier, 4);
        // With the docked part this makes two. Later tests rely on that count and on 640 money to
        // tell this save from others.
        f.board.Add(engine, Kiv_PartType::Lamp, 2);
        f.manager->SaveGame();
    }
    int Parts() { return static_cast<int>(engine.activeScene().FindObjectsOfType<Kiv_Part>().size()); }
};

// Key K and the next start both meet the damaged file: the board stays, the file is kept aside,
// each under its own name so that a second bad file never overwrites the first one's copy.
TEST_F(Kiv_SaveFileTest, AnUnreadableFileLeavesTheBoardAsItIs) {
    PlayAndSave();
    const std::vector<BadFile> bads = BadFiles();
    // The first copy gets the plain name and later ones are numbered from 2: index 0 has no
    // suffix, index 1 ends in "-2", index 2 in "-3".
    const auto keptAs = [](std::size_t i) {
        return Kiv_CircuitManager::UnreadablePath() + (i == 0 ? "" : "-" + std::to_string(i + 1));
    };
    for (std::size_t i = 0; i < bads.size(); ++i) {
        const BadFile& bad = bads[i];
        SCOPED_TRACE(bad.name);
        Files::Delete(Kiv_CircuitManager::BackupPath());
        WriteSave(bad.text);
        Debug::Capture log;
        Press(KeyCode::K);
        engine.RunFrames(2);
        EXPECT_EQ(Parts(), 2);
        EXPECT_EQ(f.board.settings.gc->currentMoney, 640);
        EXPECT_TRUE(ErrorMentions(log, "The save file " + SavePath() + " could not be loaded"));
        EXPECT_FALSE(log.Contains("Data Loaded"));
        // The damaged file has moved, not been copied: its old name is free and the kept text
        // equals what was written.
        EXPECT_FALSE(Files::Exists(SavePath()));
        EXPECT_EQ(Files::ReadAllText(keptAs(i)).value_or("?"), bad.text);
    }
    // Reads all copies again after the loop, which catches a later bad file overwriting an earlier
    // copy that was right when first checked.
    for (std::size_t i = 0; i < bads.size(); ++i) EXPECT_EQ(Files::ReadAllText(keptAs(i)).value_or("?"), bads[i].text);
    // Starts at 1, so just the numbered copies are deleted here.
    for (std::size_t i = 1; i < bads.size(); ++i) Files::Delete(keptAs(i));
}

TEST_F(Kiv_SaveFileTest, AFileOverTheSizeCapIsRefusedUnread) {
    PlayAndSave();
    std::string text = R"({"partData": [], "income": 0, "unlockedZones": 1, "note": ")";
    // Pads the note so that the text ends one byte over the cap. The -2 leaves room for the
    // closing quote and brace added next. The result is well-formed JSON with valid values, so
    // size is the only ground for refusing it.
    text.append(Kiv_SaveFile::kMaxBytes + 1 - text.size() - 2, 'x');
    text += "\"}";
    ASSERT_EQ(text.size(), Kiv_SaveFile::kMaxBytes + 1);
    Files::Delete(Kiv_CircuitManager::BackupPath());
    WriteSave(text);
    Debug::Capture log;
    Press(KeyCode::K);
    // The oversized file lists no parts, so loading it would have cleared the two on the board.
    EXPECT_EQ(Parts(), 2);
    EXPECT_TRUE(ErrorMentions(log, "larger than 16777216 bytes"));
    EXPECT_TRUE(Files::Exists(Kiv_CircuitManager::UnreadablePath()));
}

// The save before the last one is kept; when the last is damaged, or its write never finished,
// the next start falls back to it.
TEST_F(Kiv_SaveFileTest, TheNextStartFallsBackToThePreviousSave) {
    PlayAndSave();
    f.board.Add(engine, Kiv_PartType::Transformer, 1);
    f.manager->SaveGame();  // three parts; the two-part save steps aside
    WriteSave("{\"partData\": [");

    Build();
    Debug::Capture log;
    StartScene();
    EXPECT_TRUE(log.Contains("Loading the previous save " + Kiv_CircuitManager::BackupPath()));
    EXPECT_TRUE(log.Contains("Data Entries loaded: 2"));
    EXPECT_EQ(f.board.settings.gc->currentMoney, 640);

    // A write that fails half-way (a full disk) leaves the last good save for the next start.
    f.board.Add(engine, Kiv_PartType::Transformer, 5);
    engine.storageFaults().failAfterBytes = 40;
    f.manager->SaveGame();
    engine.storageFaults().failAfterBytes = -1;
    std::string why;
    EXPECT_FALSE(Files::Exists(SavePath())) << "the damaged file was kept aside";
    const auto onDisk = Kiv_SaveFile::ReadFile(Kiv_CircuitManager::BackupPath(), why);
    ASSERT_TRUE(onDisk) << why;
    EXPECT_EQ(onDisk->partData.size(), 2u);
}

// In the middle of a session the disk fills: every failed save leaves the last good one as the
// save file; the session's newer moment is held, the next scene of the run restores it rather
// than the older file, and it is written once space is back.
TEST_F(Kiv_SaveFileTest, SavesFailingMidSessionKeepTheSessionAndTheLastGoodSaveOnDisk) {
    PlayAndSave();
    f.board.Add(engine, Kiv_PartType::Lamp, 3);
    f.manager->SaveGame();  // the backup now holds the first save, the save file the second
    const std::optional<std::string> lastGood = Files::ReadAllText(SavePath());
    ASSERT_TRUE(lastGood);
    engine.storageFaults().beforeStep = [](StorageFaults::Step step, const std::string& path) {
        return step == StorageFaults::Step::Write && path.find("Kiv_PartData") != std::string::npos ? ENOSPC : 0;
    };
    for (int i = 0; i < 2; ++i) {
        f.board.Add(engine, Kiv_PartType::Soldier, 2);
        Debug::Capture log;
        f.manager->SaveGame();
        EXPECT_FALSE(log.Contains("Data saved"));
        EXPECT_EQ(Files::ReadAllText(SavePath()), lastGood) << "the previous content is not kept";
    }
    Build();
    Debug::Capture log;
    StartScene();
    EXPECT_TRUE(log.Contains("Restoring the session's last save, which is not on disk yet"));
    EXPECT_TRUE(log.Contains("Data Entries loaded: 5"));
    EXPECT_EQ(Files::ReadAllText(SavePath()), lastGood);
    EXPECT_TRUE(SaveSwitch::On()) << "two passing failures are not for good";

    engine.storageFaults().beforeStep = {};
    engine.RunFrames(90);
    std::string why;
    const auto onDisk = Kiv_SaveFile::ReadFile(SavePath(), why);
    ASSERT_TRUE(onDisk) << why;
    EXPECT_EQ(onDisk->partData.size(), 5u);
}

// How a save-file write fails, and how many writes it takes to switch saving off.
struct WriteRefusal {
    int error;
    int writesBeforeOff;
};
class Kiv_SaveFileRefusedTest : public Kiv_SaveFileTest, public ::testing::WithParamInterface<WriteRefusal> {};

// A folder that refuses the save (read-only, no permission) switches saving off at once; a disk
// that stays full, or a file past the size limit, after a few tries. The reason names the file.
TEST_P(Kiv_SaveFileRefusedTest, ASaveFileThatCannotBeWrittenForGoodSwitchesSavingOff) {
    const WriteRefusal c = GetParam();
    StartScene();
    engine.storageFaults().beforeStep = [c](StorageFaults::Step step, const std::string& path) {
        return step == StorageFaults::Step::Write && path.find("Kiv_PartData") != std::string::npos ? c.error : 0;
    };
    int writes = 0;
    while (SaveSwitch::On() && writes < 10) {
        f.manager->SaveGame();
        ++writes;
    }
    EXPECT_EQ(writes, c.writesBeforeOff);
    EXPECT_NE(SaveSwitch::Reason().find(SavePath()), std::string::npos) << SaveSwitch::Reason();
    EXPECT_NE(SaveSwitch::Reason().find(std::strerror(c.error)), std::string::npos) << SaveSwitch::Reason();
}
INSTANTIATE_TEST_SUITE_P(Causes, Kiv_SaveFileRefusedTest,
                         ::testing::Values(WriteRefusal{EROFS, 1}, WriteRefusal{EACCES, 1},
                                           WriteRefusal{ENOSPC, SavePoint::kFailedWritesForGood},
                                           WriteRefusal{EFBIG, SavePoint::kFailedWritesForGood}));

}  // namespace
