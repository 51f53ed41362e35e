// A real play session (the tutorial and two levels, played through the pointer) stopped with
// SIGKILL at one durable step of the storage layer after another, or with one of those steps
// failing as a full or broken disk would; then the game is started again on what was left.
// Every time: the interrupted run and the restart end well, the save and the store read, the
// save holds exactly the last save that was completed, and the progress keys are all from one
// moment of the session.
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
#include <vector>

#include "circuit/Kiv_SaveFile.hpp"
#include "content/autoplay/AutoPlayer.hpp"
#include "content/scenes/GameContent.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageFaults.hpp"

namespace fs = std::filesystem;

namespace {
using Step = StorageFaults::Step;

enum class Fault { None, Kill, DiskFull, IoError };

const char* const kProgressKeys[] = {"currentLevel",   "progressedLevels", "currentMoney",
                                     "secondCurrency", "highScore",        "LastScene"};
using Progress = std::vector<int>;  // the keys above, -1 for a missing one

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
    std::string kind;  // "write", "sync", ...
    std::string file;  // the file's name without its folder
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
            words >> step.kind >> step.file;
            journal.steps.push_back(step);
        } else if (tag == "T") {
            Progress progress(6);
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
            bool afterLogWrite = false;
            const std::string journalPath = journal.string();
            const std::string lastSave = (work / "last-save.json").string();
            StorageFaults faults;
            faults.beforeStep = [&, fault, at](Step step, const std::string& path) -> int {
                ++count;
                if (fault == Fault::Kill && count == at) ::kill(::getpid(), SIGKILL);
                int error = 0;
                if (fault == Fault::DiskFull && count >= at) error = ENOSPC;  // a full disk stays full
                if (fault == Fault::IoError && count == at) error = EIO;
                AppendLine(journalPath, "S " + std::to_string(count) + " " + StorageFaults::Name(step) + " " +
                                            fs::path(path).filename().string());
                if (!error && step == Step::Rename && path.ends_with("/Kiv_PartData.json"))
                    CopyPlain(path + ".tmp", lastSave);
                // The store's values are set before they are committed, so at the sync that ends
                // a commit's log writes they are the ones going to disk (a checkpoint's syncs
                // follow no log write, and commit nothing new). A commit whose sync fails may
                // still be in the log, so it is noted too.
                const bool logWrite = step == Step::Write && path.ends_with("prefs.sqlite3-wal");
                const bool commitSync = step == Step::Sync && path.ends_with("prefs.sqlite3-wal") && afterLogWrite;
                afterLogWrite = logWrite;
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

    // Checks what the interrupted run left, then starts the game on it.
    void CheckAndRestart(const std::string& what, const std::set<Progress>& allowed) {
        SCOPED_TRACE(what);
        const fs::path save = Data() / "Kiv_PartData.json";
        if (fs::exists(work / "last-save.json")) {
            EXPECT_EQ(Slurp(save), Slurp(work / "last-save.json")) << "the save is not the last one completed";
            std::string why;
            EXPECT_TRUE(Kiv_SaveFile::ReadFile(save.string(), why)) << why;
        } else {
            EXPECT_FALSE(fs::exists(save)) << "a save appeared that no completed save wrote";
        }
        const std::optional<Progress> before = StoredProgress();
        if (!before) return;
        EXPECT_TRUE(allowed.count(*before)) << "the progress keys are not from one moment: " << Describe(*before);

        const int restart = RunGame(false, Fault::None, 0, work / "restart.journal");
        EXPECT_TRUE(ExitedWell(restart)) << "the restart ended with status " << restart << "\n"
                                         << Slurp(work / "child.log");
        std::string why;
        if (fs::exists(save)) {
            EXPECT_TRUE(Kiv_SaveFile::ReadFile(save.string(), why)) << why;
        }
        const std::optional<Progress> after = StoredProgress();
        if (after && (*before)[0] != -1) {
            EXPECT_EQ((*after)[0], (*before)[0]) << "the restart changed the level";
        }
    }

    static std::string Describe(const Progress& progress) {
        std::string text;
        for (std::size_t i = 0; i < progress.size(); ++i)
            text += std::string(kProgressKeys[i]) + "=" + std::to_string(progress[i]) + " ";
        return text;
    }

    // The uninterrupted session: every later run is the same up to its fault.
    Journal Reference() {
        const int status = RunGame(true, Fault::None, 0, work / "reference.journal");
        EXPECT_TRUE(ExitedWell(status)) << Slurp(work / "child.log");
        Journal journal = ReadJournal(work / "reference.journal");
        fs::remove_all(Data());
        return journal;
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

    for (long at : Points(reference, 3)) {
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
        else allowed.insert(Progress(6, -1));
        const StepSeen& step = reference.steps[static_cast<std::size_t>(at - 1)];
        CheckAndRestart("killed at step " + std::to_string(at) + " (" + step.kind + " " + step.file + ")", allowed);
    }
}

void CrashInjectionTest::FaultAtEachPoint(Fault fault) {
    const Journal reference = Reference();
    for (long at : Points(reference, 2)) {
        fs::remove_all(Data());
        const int status = RunGame(true, fault, at, work / "run.journal");
        const std::string what = std::string(fault == Fault::DiskFull ? "disk full" : "I/O error") + " from step " +
                                 std::to_string(at);
        EXPECT_TRUE(ExitedWell(status)) << what << ": the session ended with status " << status << "\n"
                                        << Slurp(work / "child.log");
        const Journal run = ReadJournal(work / "run.journal");
        std::set<Progress> allowed{Progress(6, -1)};
        for (const auto& commit : run.commits) allowed.insert(commit.second);
        CheckAndRestart(what, allowed);
    }
}

// From the step on, every write fails: the disk stays full for the rest of the session.
TEST_F(CrashInjectionTest, AFullDiskFromAnyDurableStepOnLosesNothingThatWasSaved) { FaultAtEachPoint(Fault::DiskFull); }

// Only that one step fails; the later saves go through again.
TEST_F(CrashInjectionTest, AnIoErrorAtAnyDurableStepLosesNothingThatWasSaved) { FaultAtEachPoint(Fault::IoError); }
