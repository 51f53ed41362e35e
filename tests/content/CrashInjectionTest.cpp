// A real play session (the tutorial and two levels, played through the pointer) stopped with
// SIGKILL at one durable step of the storage layer after another, or with one of those steps
// failing as a full or broken disk would; then the game is started again on what was left.
// Every time: the interrupted run and the restart end well, the save and the store read, the
// save holds exactly the last save that was completed, the progress keys are all from one
// moment of the session, and the restart plays the save's moment: its level with its board.
// Each test prints its figures (points tried, torn moments, lost saves).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "circuit/Kiv_SaveFile.hpp"
#include "circuit/Kiv_SceneData.hpp"
#include "content/autoplay/AutoPlayer.hpp"
#include "content/scenes/GameContent.hpp"
#include "fixtures/StoreDamage.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "platform/time/Time.hpp"
#include "progress/GameController.hpp"

namespace fs = std::filesystem;

namespace {
using Step = StorageFaults::Step;

// SaveWriteFails: only the save file's write numbered `at` fails (a disk full for a moment).
enum class Fault { None, Kill, DiskFull, IoError, SaveWriteFails };

const char* const kProgressKeys[] = {"currentLevel", "progressedLevels", "currentMoney",  "secondCurrency",
                                     "highScore",    "LastScene",        "saveGeneration"};
constexpr std::size_t kKeys = std::size(kProgressKeys);
constexpr std::size_t kLevelKey = 0;
constexpr std::size_t kLastSceneKey = 5;
constexpr std::size_t kGenerationKey = 6;
using Progress = std::vector<int>;  // the keys above, -1 for a missing one

// A save's board as a player sees it: kind, level, in a socket.
using Board = std::vector<std::tuple<int, int, bool>>;
Board BoardOf(const Kiv_SceneData& save) {
    Board board;
    for (const Kiv_PartData& part : save.partData) board.emplace_back(part.partTypeIndex, part.partLevel, part.slotted);
    std::sort(board.begin(), board.end());
    return board;
}

std::optional<Kiv_SceneData> ReadSave(const fs::path& file) {
    std::string why;
    if (!fs::exists(file)) return std::nullopt;
    return Kiv_SaveFile::ReadFile(file.string(), why);
}

// What one test tried and what went wrong, printed for the issue.
struct Figures {
    const char* points;  // what a point is: "kill points", "full-disk points", ...
    int tried = 0;
    int torn = 0;  // a restart that plays one moment's level with another's board, or a pair apart
    int lost = 0;  // a completed save missing, or a store that does not open
    ~Figures() { std::printf("[ figures  ] %s %d, torn %d, lost %d\n", points, tried, torn, lost); }
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written with plain calls, never through the storage layer that is being watched.
void AppendLine(const std::string& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) {
    }
    ::close(fd);
}

void CopyPlain(const std::string& from, const std::string& to) {
    std::ofstream(to, std::ios::binary | std::ios::trunc) << Slurp(from);
}

// One durable step as the child saw it.
struct StepSeen {
    long index;
    std::string kind;    // "write", "sync", ...
    std::string file;    // the file's name without its folder
    int controller = 0;  // the progress controller's instance then; 0: none yet
    bool won = false;    // that controller's level was won
    int frame = -1;
};

// What one run of the game left in its journal.
struct Journal {
    std::vector<StepSeen> steps;
    std::vector<std::pair<long, Progress>> commits;  // progress being committed, by step
};

Journal ReadJournal(const fs::path& file) {
    Journal journal;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        long index = 0;
        words >> tag >> index;
        if (tag == "S") {
            StepSeen step{index, "", ""};
            int won = 0;
            words >> step.kind >> step.file >> step.controller >> won >> step.frame;
            step.won = won != 0;
            journal.steps.push_back(step);
        } else if (tag == "T") {
            Progress progress(kKeys);
            for (int& value : progress) words >> value;
            journal.commits.emplace_back(index, progress);
        }
    }
    return journal;
}

class CrashInjectionTest : public ::testing::Test {
protected:
    // A failed run leaves its journals and the child's log behind to be read.
    void TearDown() override {
        if (HasFailure()) folder.Keep();
    }

    fs::path Data() const { return work / "data"; }

    // Runs the game in a child process over the data folder; the hook counts the durable steps,
    // notes each one and each progress commit in `journal`, and stops or fails step `at`.
    // Returns the child's wait status.
    int RunGame(bool session, Fault fault, long at, const fs::path& journal) {
        fs::remove(journal);
        fs::remove(work / "last-save.json");
        const pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            const int log = ::open((work / "child.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (log >= 0) {
                dup2(log, 1);
                dup2(log, 2);
            }
            long count = 0;
            long saveWrites = 0;
            int logWritesInARow = 0;
            const std::string journalPath = journal.string();
            const std::string lastSave = (work / "last-save.json").string();
            StorageFaults faults;
            faults.beforeStep = [&, fault, at](Step step, const std::string& path) -> int {
                ++count;
                if (fault == Fault::Kill && count == at) ::kill(::getpid(), SIGKILL);
                int error = 0;
                if (fault == Fault::DiskFull && count >= at) error = ENOSPC;  // a full disk stays full
                if (fault == Fault::IoError && count == at) error = EIO;
                if (step == Step::Write && path.ends_with("/Kiv_PartData.json.tmp") && ++saveWrites == at &&
                    fault == Fault::SaveWriteFails)
                    error = ENOSPC;
                const GameController* gc = GameController::Instance.get();
                AppendLine(journalPath, "S " + std::to_string(count) + " " + StorageFaults::Name(step) + " " +
                                            fs::path(path).filename().string() + " " +
                                            std::to_string(gc ? gc->GetInstanceID() : 0) + " " +
                                            (gc && gc->LevelWon() ? "1" : "0") + " " +
                                            std::to_string(gc ? Time::frameCount() : -1));
                if (!error && step == Step::Rename && path.ends_with("/Kiv_PartData.json"))
                    CopyPlain(path + ".tmp", lastSave);
                // The store's values are set before they are committed, so at the sync that ends
                // a commit's log writes they are the ones going to disk (a checkpoint's syncs
                // follow no log write, and commit nothing new; the lone header write that starts
                // the log afresh after one is synced on its own, before the commit's frames). A
                // commit whose sync fails may still be in the log, so it is noted too.
                const bool logWrite = step == Step::Write && path.ends_with("prefs.sqlite3-wal");
                const bool commitSync = step == Step::Sync && path.ends_with("prefs.sqlite3-wal") &&
                                        logWritesInARow >= 2;
                logWritesInARow = logWrite ? logWritesInARow + 1 : 0;
                if (commitSync) {
                    std::string line = "T " + std::to_string(count);
                    for (const char* key : kProgressKeys) line += " " + std::to_string(PlayerPrefs::GetInt(key, -1));
                    AppendLine(journalPath, line);
                }
                return error;
            };
            GameHooks game{.buildList = &GameContent::BuildList};
            const EngineOptions engine{.storageFaults = std::move(faults)};
            std::vector<std::string> args = {"voltlane",      "--headless", "--data-dir",
                                             Data().string(), "--frames",   session ? "20000" : "240"};
            if (session) args.push_back("--autoplay");
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            if (session) game.autoPlayer = AutoPlayer::Installer();
            _exit(VoltlaneMain(static_cast<int>(argv.size()), argv.data(), game, &engine));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    static bool ExitedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

    // The store's progress keys as a restart would find them; nullopt when it does not open.
    std::optional<Progress> StoredProgress() {
        std::string error;
        auto store = SqlitePrefsStore::Open((Data() / "prefs.sqlite3").string(), &error);
        if (!store) {
            ADD_FAILURE() << "the store does not open: " << error;
            return std::nullopt;
        }
        Progress progress;
        for (const char* key : kProgressKeys) progress.push_back(store->Get(key, -1));
        return progress;
    }

    // Checks what the interrupted run left, then starts the game on it and checks that the
    // restart plays the save's moment.
    // `killed`: the run was stopped, not failed, so no save point's file can have been refused.
    void CheckAndRestart(const std::string& what, const std::set<Progress>& allowed, Figures& figures, bool killed) {
        SCOPED_TRACE(what);
        ++figures.tried;
        const int failuresBefore = Failures();
        bool lost = false;
        const fs::path save = Data() / "Kiv_PartData.json";
        if (fs::exists(work / "last-save.json")) {
            if (Slurp(save) != Slurp(work / "last-save.json")) {
                lost = true;
                ADD_FAILURE() << "the save is not the last one completed";
            }
            std::string why;
            EXPECT_TRUE(Kiv_SaveFile::ReadFile(save.string(), why)) << why;
        } else {
            EXPECT_FALSE(fs::exists(save)) << "a save appeared that no completed save wrote";
        }
        const std::optional<Progress> before = StoredProgress();
        if (!before) {
            ++figures.lost;
            return;
        }
        EXPECT_TRUE(allowed.count(*before)) << "the progress keys are not from one moment: " << Describe(*before);
        // The save file is written first, then the store commits the same number: after a kill the
        // store is at the file's save point or the one before. (A refused file leaves the store
        // ahead, and the start takes the file's moment; what the restart plays is checked below.)
        const std::optional<Kiv_SceneData> onDisk = ReadSave(save);
        bool torn = false;
        if (killed && onDisk && onDisk->progress && (*before)[kGenerationKey] != -1) {
            const int apart = onDisk->generation - (*before)[kGenerationKey];
            if (apart != 0 && apart != 1) {
                torn = true;
                ADD_FAILURE() << "the store is at save point " << (*before)[kGenerationKey] << ", the save at "
                              << onDisk->generation;
            }
        }

        const int restart = RunGame(false, Fault::None, 0, work / "restart.journal");
        EXPECT_TRUE(ExitedWell(restart)) << "the restart ended with status " << restart << "\n"
                                         << Slurp(work / "child.log");
        std::string why;
        if (fs::exists(save)) {
            EXPECT_TRUE(Kiv_SaveFile::ReadFile(save.string(), why)) << why;
        }
        const std::optional<Progress> after = StoredProgress();
        // The restart's own last save (at its quit) holds what it played.
        const std::optional<Kiv_SceneData> played = ReadSave(work / "last-save.json");
        if (onDisk && onDisk->progress && played && played->progress) {
            if (played->progress->currentLevel != onDisk->progress->currentLevel) {
                torn = true;
                ADD_FAILURE() << "the restart played level " << played->progress->currentLevel
                              << " on the save of level " << onDisk->progress->currentLevel;
            }
            // A tutorial under way starts again bare, and a bare level gets a free battery.
            if (onDisk->progress->tutorialDone && !onDisk->partData.empty() && BoardOf(*played) != BoardOf(*onDisk)) {
                torn = true;
                ADD_FAILURE() << "the restart played another board than the save's";
            }
            if (after) {
                EXPECT_EQ((*after)[kLevelKey], played->progress->currentLevel) << "the store and the save disagree";
                EXPECT_EQ((*after)[kGenerationKey], played->generation) << "the store and the save are apart";
            }
        } else if (after && (*before)[kLevelKey] != -1) {
            EXPECT_EQ((*after)[kLevelKey], (*before)[kLevelKey]) << "the restart changed the level";
        }
        if (torn) ++figures.torn;
        else if (lost || Failures() != failuresBefore) ++figures.lost;
    }

    static int Failures() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    static std::string Describe(const Progress& progress) {
        std::string text;
        for (std::size_t i = 0; i < progress.size(); ++i)
            text += std::string(kProgressKeys[i]) + "=" + std::to_string(progress[i]) + " ";
        return text;
    }

    // The uninterrupted session: every later run is the same up to its fault. What it left is
    // kept as "reference-data".
    Journal Reference() {
        const int status = RunGame(true, Fault::None, 0, work / "reference.journal");
        EXPECT_TRUE(ExitedWell(status)) << Slurp(work / "child.log");
        Journal journal = ReadJournal(work / "reference.journal");
        fs::remove_all(work / "reference-data");
        fs::rename(Data(), work / "reference-data");
        return journal;
    }

    // Kills a new session at step `at` and checks what it left.
    void KillAt(const Journal& reference, long at, Figures& figures) {
        fs::remove_all(Data());
        const int status = RunGame(true, Fault::Kill, at, work / "run.journal");
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at step " << at;
        const Journal run = ReadJournal(work / "run.journal");
        ASSERT_EQ(run.steps.size(), static_cast<std::size_t>(at - 1)) << "the session is not repeatable";
        // The commit in flight at the kill may or may not have reached the log; either is whole.
        std::set<Progress> allowed;
        const auto next = std::find_if(reference.commits.begin(), reference.commits.end(),
                                       [at](const auto& c) { return c.first >= at; });
        if (next != reference.commits.end()) allowed.insert(next->second);
        if (next != reference.commits.begin()) allowed.insert(std::prev(next)->second);
        else allowed.insert(Progress(kKeys, -1));
        const StepSeen& step = reference.steps[static_cast<std::size_t>(at - 1)];
        CheckAndRestart("killed at step " + std::to_string(at) + " (" + step.kind + " " + step.file + ")", allowed,
                        figures, true);
    }

    // Every step from each win to the next level's first frame: the win's save point, the
    // next-level button's, the scene change and the next level's first commits.
    static std::vector<long> LevelChangeRoads(const Journal& journal) {
        std::vector<long> road;
        const std::vector<StepSeen>& steps = journal.steps;
        for (std::size_t i = 0; i < steps.size();) {
            if (!steps[i].won) {
                ++i;
                continue;
            }
            const int won = steps[i].controller;
            while (i < steps.size() && (steps[i].controller == won || steps[i].controller == 0))
                road.push_back(steps[i++].index);
            if (i == steps.size()) break;
            const int next = steps[i].controller;
            const int firstFrame = steps[i].frame;
            while (i < steps.size() && steps[i].controller == next && steps[i].frame == firstFrame)
                road.push_back(steps[i++].index);
        }
        return road;
    }

    // A few steps of every kind on every file (its first, middle and last), and the steps that
    // commit a change of level: together they cover every kind of durable step in the session.
    static std::vector<long> Points(const Journal& journal, std::size_t perKind) {
        std::map<std::string, std::vector<long>> byKind;
        for (const StepSeen& step : journal.steps) {
            std::string file = step.file;
            if (file.starts_with("Kiv_PartData.json.bak")) file = "backup";
            byKind[step.kind + " " + file].push_back(step.index);
        }
        std::set<long> points;
        for (const auto& [kind, indices] : byKind) {
            const std::size_t n = indices.size();
            for (std::size_t k = 0; k < std::min(perKind, n); ++k)
                points.insert(indices[perKind == 1 ? 0 : (n - 1) * k / (perKind - 1)]);
        }
        for (std::size_t i = 1; i < journal.commits.size(); ++i)
            if (journal.commits[i].second[0] != journal.commits[i - 1].second[0]) {
                points.insert(journal.commits[i].first);
                points.insert(journal.commits[i].first - 1);
            }
        return {points.begin(), points.end()};
    }

    void FaultAtEachPoint(Fault fault);

    TempFolder folder{"crash"};
    const fs::path work = folder.path();
};
}  // namespace

TEST_F(CrashInjectionTest, KilledAtAnyDurableStepTheGameRestartsOnTheOldStateOrTheNewOneWhole) {
    const Journal reference = Reference();
    ASSERT_FALSE(reference.steps.empty());
    std::set<std::string> kinds;
    for (const StepSeen& step : reference.steps) kinds.insert(step.kind);
    for (const char* kind : {"write", "sync", "rename", "delete"}) EXPECT_TRUE(kinds.count(kind)) << kind;

    Figures figures{"kill points"};
    for (long at : Points(reference, 3)) KillAt(reference, at, figures);
}

// A level change is where a torn moment would show (the next level with the last one's board and
// money): a kill at every step of each one, from the win to the next level's first frame.
TEST_F(CrashInjectionTest, KilledAnywhereBetweenAWinAndTheNextLevelsFirstFrameTheRestartPlaysOneMoment) {
    const Journal reference = Reference();
    const std::vector<long> road = LevelChangeRoads(reference);
    int changes = 0;
    for (std::size_t i = 1; i < reference.commits.size(); ++i)
        changes += reference.commits[i].second[kLevelKey] != reference.commits[i - 1].second[kLevelKey];
    ASSERT_GE(changes, 2) << "the session changes level too seldom to show anything";
    ASSERT_GE(road.size(), 20u);
    Figures figures{"kill points from a win to the next level's first frame"};
    for (long at : road) KillAt(reference, at, figures);
}

void CrashInjectionTest::FaultAtEachPoint(Fault fault) {
    const Journal reference = Reference();
    Figures figures{fault == Fault::DiskFull ? "full-disk points" : "I/O-error points"};
    for (long at : Points(reference, 2)) {
        fs::remove_all(Data());
        const int status = RunGame(true, fault, at, work / "run.journal");
        const std::string what = std::string(fault == Fault::DiskFull ? "disk full" : "I/O error") + " from step " +
                                 std::to_string(at);
        EXPECT_TRUE(ExitedWell(status)) << what << ": the session ended with status " << status << "\n"
                                        << Slurp(work / "child.log");
        const Journal run = ReadJournal(work / "run.journal");
        std::set<Progress> allowed{Progress(kKeys, -1)};
        for (const auto& commit : run.commits) allowed.insert(commit.second);
        CheckAndRestart(what, allowed, figures, false);
    }
}

// From the step on, every write fails: the disk stays full for the rest of the session.
TEST_F(CrashInjectionTest, AFullDiskFromAnyDurableStepOnLosesNothingThatWasSaved) { FaultAtEachPoint(Fault::DiskFull); }

// Only that one step fails; the later saves go through again.
TEST_F(CrashInjectionTest, AnIoErrorAtAnyDurableStepLosesNothingThatWasSaved) { FaultAtEachPoint(Fault::IoError); }

// The save file's write at one save point after another fails (a disk full for a moment); the
// store's commits go through. The session keeps its moment, writes it again, and ends with the
// same game on disk as the session without the fault; a restart plays the save's moment.
TEST_F(CrashInjectionTest, AFailedSaveFileWriteAtAnySavePointLosesNothingOnceWritesGoThrough) {
    const Journal reference = Reference();
    const std::optional<Kiv_SceneData> finalSave = ReadSave(work / "reference-data" / "Kiv_PartData.json");
    ASSERT_TRUE(finalSave && finalSave->progress);
    long savePoints = 0;
    for (const StepSeen& step : reference.steps)
        savePoints += step.kind == "write" && step.file == "Kiv_PartData.json.tmp";
    ASSERT_GE(savePoints, 4);
    Figures figures{"failed-write points"};
    for (long at = 1; at <= savePoints; ++at) {
        fs::remove_all(Data());
        const std::string what = "the save file's write " + std::to_string(at) + " of " + std::to_string(savePoints);
        SCOPED_TRACE(what);
        const int status = RunGame(true, Fault::SaveWriteFails, at, work / "run.journal");
        EXPECT_TRUE(ExitedWell(status)) << "the session ended with status " << status << "\n"
                                        << Slurp(work / "child.log");
        // The quit's own save has no later moment to be written in.
        if (at < savePoints) {
            const std::optional<Kiv_SceneData> ended = ReadSave(Data() / "Kiv_PartData.json");
            ASSERT_TRUE(ended && ended->progress);
            const bool same = BoardOf(*ended) == BoardOf(*finalSave) && ended->income == finalSave->income &&
                              ended->unlockedZones == finalSave->unlockedZones &&
                              ended->progress->currentLevel == finalSave->progress->currentLevel &&
                              ended->progress->secondCurrency == finalSave->progress->secondCurrency;
            EXPECT_TRUE(same) << "the session ended with another game on disk than without the fault";
            if (!same) ++figures.lost;
        }
        const Journal run = ReadJournal(work / "run.journal");
        std::set<Progress> allowed{Progress(kKeys, -1)};
        for (const auto& commit : run.commits) allowed.insert(commit.second);
        CheckAndRestart(what, allowed, figures, false);
    }
}

// The session's folder with its store lost in one way or another: the restart takes the save
// file's progress and plays its level with its board and zones, never the tutorial over it.
TEST_F(CrashInjectionTest, ALostStoreBesideAGoodSaveFileKeepsTheSavesProgress) {
    Reference();
    const fs::path kept = work / "reference-data";
    const std::optional<Kiv_SceneData> good = ReadSave(kept / "Kiv_PartData.json");
    ASSERT_TRUE(good && good->progress && good->progress->tutorialDone);
    const fs::path store = Data() / "prefs.sqlite3";
    Figures figures{"damaged stores beside a good save file"};
    for (const StoreDamage damage : kStoreDamages) {
        SCOPED_TRACE(Name(damage));
        ++figures.tried;
        const int failuresBefore = Failures();
        fs::remove_all(Data());
        fs::copy(kept, Data(), fs::copy_options::recursive);
        for (const char* side : {"-wal", "-shm"}) fs::remove(store.string() + side);
        ASSERT_EQ(Damage(store, damage), "");
        const int status = RunGame(false, Fault::None, 0, work / "restart.journal");
        EXPECT_TRUE(ExitedWell(status)) << Slurp(work / "child.log");
        const std::optional<Progress> after = StoredProgress();
        const std::optional<Kiv_SceneData> played = ReadSave(work / "last-save.json");
        ASSERT_TRUE(after && played && played->progress) << Slurp(work / "child.log");
        EXPECT_EQ((*after)[kLevelKey], good->progress->currentLevel);
        EXPECT_EQ((*after)[kLastSceneKey], good->progress->lastScene);
        EXPECT_EQ(played->progress->currentLevel, good->progress->currentLevel);
        EXPECT_TRUE(played->progress->tutorialDone) << "the tutorial was started over the save";
        EXPECT_EQ(played->unlockedZones, good->unlockedZones);
        EXPECT_EQ(played->progress->secondCurrency, good->progress->secondCurrency);
        if (!good->partData.empty()) {
            EXPECT_EQ(BoardOf(*played), BoardOf(*good));
        }
        if (Failures() != failuresBefore) ++figures.lost;
    }
}
