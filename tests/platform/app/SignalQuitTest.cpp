// The game in a child process, told to stop the way a terminal or a session manager does it:
// it must quit as when its window closes, and save; a second copy on the same folder must say
// the folder is in use and leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes/GameContent.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#if defined(VL_HAS_DEVICE)
#include "platform/app/glfw/GlfwHost.hpp"
#include "platform/render/VirtualDisplay.hpp"
#endif

namespace fs = std::filesystem;

namespace {
class SignalQuitTest : public testing::Test {
protected:
    // Starts the real game in a child; its output goes to a log file in the test's folder.
    pid_t Start(std::vector<std::string> args, bool window) {
        const pid_t child = fork();
        if (child != 0) return child;
        const int log = ::open((dir / "child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        GameHooks hooks{.buildList = &GameContent::BuildList};
#if defined(VL_HAS_DEVICE)
        if (window) GlfwHost::Install(hooks);
#endif
        args.insert(args.begin(), {"voltlane", "--data-dir", (dir / "data").string()});
        if (!window) args.push_back("--headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        _exit(VoltlaneMain(static_cast<int>(argv.size()), argv.data(), hooks));
    }
    static int Wait(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
    // Waits until the game has entered its first scene after the boot scene (its first report).
    bool Started() const {
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(dir / "data" / "analytics.jsonl")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string Log() const {
        std::ifstream in(dir / "child.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The long run is --frames, or one long step of a script: either way the stop comes within
    // the frame, the game saves and the exit says which signal it was, as a shell expects.
    void StopsAndSaves(bool window) {
        std::ofstream(dir / "long.vls") << "frames 100000000\n";
        for (bool script : {false, true})
            for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
                SCOPED_TRACE(std::string(strsignal(signal)) + (script ? " in a script step" : ""));
                fs::remove_all(dir / "data");
                fs::remove(dir / "child.log");
                const pid_t game = Start(script ? std::vector<std::string>{"--script", (dir / "long.vls").string()}
                                                : std::vector<std::string>{"--frames", "100000000"},
                                         window);
                ASSERT_TRUE(Started()) << Log();
                ::kill(game, signal);
                const int status = Wait(game);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << "status " << status << "\n"
                                                                                      << Log();
                EXPECT_TRUE(fs::exists(dir / "data" / "Kiv_PartData.json")) << "no save at quit\n" << Log();
                EXPECT_NE(Log().find(std::string("voltlane: stopped by SIG") + sigabbrev_np(signal)), std::string::npos)
                    << Log();
                if (script) {
                    EXPECT_NE(Log().find("\"stopped\":\"after "), std::string::npos) << Log();
                }
            }
    }
    TempFolder folder{"signal"};
    const fs::path dir = folder.path();
};
}  // namespace

TEST_F(SignalQuitTest, TheHeadlessGameSavesWhenTheTerminalStopsIt) { StopsAndSaves(false); }

#if defined(VL_HAS_DEVICE)
TEST_F(SignalQuitTest, TheWindowedGameSavesWhenTheTerminalStopsIt) {
    VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why();
    StopsAndSaves(true);
}
#endif

TEST_F(SignalQuitTest, ASecondCopyOnTheSameFolderSaysItIsInUseAndLeavesItAlone) {
    const pid_t first = Start({"--frames", "100000000"}, false);
    ASSERT_TRUE(Started()) << Log();
    const pid_t second = Start({"--frames", "10"}, false);
    const int status = Wait(second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
    EXPECT_NE(Log().find("is in use by another copy of the game"), std::string::npos) << Log();
    ::kill(first, SIGTERM);
    const int firstStatus = Wait(first);
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 128 + SIGTERM);

    const pid_t later = Start({"--frames", "10"}, false);  // the folder is free again
    const int laterStatus = Wait(later);
    EXPECT_TRUE(WIFEXITED(laterStatus) && WEXITSTATUS(laterStatus) == 0) << Log();
}

// Under `ulimit -f` a write past the limit is an error the game handles, not a killing signal.
// A lock that cannot be taken (its name taken by a folder, or a link) keeps no second copy off:
// the game refuses the folder and says why, rather than running unguarded.
TEST_F(SignalQuitTest, AFolderWhoseLockCannotBeTakenIsRefused) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "the lock file is a link" : "the lock file is a folder");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        if (link) fs::create_symlink(dir / "elsewhere", dir / "data" / "voltlane.lock");
        else fs::create_directories(dir / "data" / "voltlane.lock");
        const int status = Wait(Start({"--frames", "10"}, false));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status << "\n" << Log();
        EXPECT_NE(Log().find("cannot take the lock"), std::string::npos) << Log();
        EXPECT_FALSE(fs::exists(dir / "data" / "Kiv_PartData.json")) << "it ran on the folder";
    }
}

TEST_F(SignalQuitTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    const pid_t game = fork();
    if (game == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 300;  // smaller than any save
        setrlimit(RLIMIT_FSIZE, &limit);
        const int log = ::open((dir / "child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        GameHooks hooks{.buildList = &GameContent::BuildList};
        std::vector<std::string> args = {"voltlane", "--headless", "--frames",
                                         "300",      "--data-dir", (dir / "data").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        _exit(VoltlaneMain(static_cast<int>(argv.size()), argv.data(), hooks));
    }
    const int status = Wait(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << Log();
}
