#include "platform/app/Main.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/app/EngineTestScene.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HeadlessHost.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/app/LogEcho.hpp"
#include "platform/app/RunEnd.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"

namespace {
bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
#endif
}

int BadCommandLine(const std::string& why) {
    std::fprintf(stderr, "voltlane: %s\n%s\n", why.c_str(), HostOptions::Usage());
    return kExitBadCommandLine;
}

// A script is a few hundred bytes; a megabyte is far past any a person writes.
constexpr long long kMaxScriptBytes = 1 << 20;

// Empty when the script can be read; else what is wrong with it. Judged before anything opens
// it: opening a pipe waits for a writer, and a device never ends.
std::string ScriptProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "no script file \"" + path + "\"";
    if (S_ISDIR(info.st_mode)) return "the script \"" + path + "\" is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "the script \"" + path + "\" is not a regular file";
    if (info.st_size > kMaxScriptBytes)
        return "the script \"" + path + "\" is " + std::to_string(info.st_size) + " bytes; a script is at most " +
               std::to_string(kMaxScriptBytes);
    if (::access(path.c_str(), R_OK) != 0) return "cannot read the script \"" + path + "\"";
    return {};
}

// Empty when the data folder exists (or could be made) and takes files; else what is wrong, so a
// run never plays on without saving.
std::string DataFolderProblem(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec))
        return "the data folder \"" + path + "\" is a file, not a folder";
    if (!std::filesystem::is_directory(path, ec) && !std::filesystem::create_directories(path, ec))
        return "cannot make the data folder \"" + path + "\": " + ec.message();
    if (::access(path.c_str(), W_OK | X_OK) != 0) return "cannot write to the data folder \"" + path + "\"";
    return {};
}

// Empty when an output file's folder exists and takes files; `what` names it ("the record").
// Judged before the run, so a run never plays on to an output it could not write.
std::string OutputFileProblem(const std::string& file, const std::string& what) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no folder \"" + folder.string() + "\" for " + what;
    if (std::filesystem::is_directory(file, ec)) return what + " \"" + file + "\" is a folder";
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) == 0) return {};  // written over
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot write " + what + " into \"" + folder.string() + "\"";
    return {};
}

// Exit code of a second copy started on a folder another copy is using.
constexpr int kDataFolderInUse = 2;

// False when another copy of the game holds the folder: both writing it would lose progress.
bool TakeDataFolder(std::unique_ptr<DataFolderLock>& lock) {
    // Under a file-size limit a write past it must fail like a full disk, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    DataFolderLock::Result result = DataFolderLock::Result::Taken;
    std::string error;
    lock = DataFolderLock::Take(DataFolder::Path(), result, &error);
    if (result == DataFolderLock::Result::Taken) return true;
    if (result == DataFolderLock::Result::Unavailable) {
        // Without the lock nothing keeps a second copy off the folder, and the two would write
        // over each other's progress: the game does not run on a folder it cannot lock.
        std::fprintf(stderr,
                     "voltlane: cannot take the lock of the data folder %s (%s); make the folder writable by this "
                     "user, or start the game with --data-dir on another folder\n",
                     DataFolder::Path().c_str(), error.c_str());
        return false;
    }
    std::fprintf(stderr,
                 "voltlane: the data folder %s is in use by another copy of the game; close it first, or start "
                 "this one with --data-dir on another folder\n",
                 DataFolder::Path().c_str());
    return false;
}
}  // namespace

int VoltlaneMain(int argc, char** argv, const GameHooks& game, const EngineOptions* baseOptions) {
    std::string error;
    auto parsed = HostOptions::Parse(argc, argv, &error);
    if (!parsed) return BadCommandLine(error);
    const HostOptions& options = *parsed;
    if (options.help) {
        std::printf("%s", HostOptions::Help().c_str());
        return kExitDone;
    }
    if (!options.script.empty())
        if (std::string problem = ScriptProblem(options.script); !problem.empty()) return BadCommandLine(problem);

    bool window = !options.headless && game.windowHost;
    if (window && !HasDisplay()) {
        std::fprintf(stderr, "voltlane: no display: running headless\n");
        window = false;
    }
    if (window && game.windowCheck)
        if (std::string problem = game.windowCheck(); !problem.empty()) {
            // A window was asked for (a display is set): playing on headless would run a short
            // demonstration on the player's own saves while they wait for a window.
            std::fprintf(stderr,
                         "voltlane: no window could open (%s); pass --headless to run without one, or unset "
                         "DISPLAY for ./play's headless demonstration\n",
                         problem.c_str());
            return kExitCouldNotRun;
        }
    if (!window && !options.screenshot.empty())
        return BadCommandLine("--screenshot needs the window host; a headless run has no picture to take");
    if (!options.screenshot.empty())
        if (std::string problem = OutputFileProblem(options.screenshot, "the screenshot"); !problem.empty())
            return BadCommandLine(problem);
    if (!options.record.empty() && !options.autoplay)
        return BadCommandLine("--record needs --autoplay: only the auto-player keeps a record");
    if (!options.record.empty() && options.record != "-")
        if (std::string problem = OutputFileProblem(options.record, "the record"); !problem.empty())
            return BadCommandLine(problem);

    DataFolder::Set(options.dataDir);
    if (std::string problem = DataFolderProblem(DataFolder::Path()); !problem.empty()) {
        if (!options.dataDir.empty()) return BadCommandLine(problem);
        std::fprintf(stderr, "voltlane: %s; give another with --data-dir\n", problem.c_str());
        return kExitCouldNotRun;
    }
    std::unique_ptr<DataFolderLock> folderLock;
    if (!TakeDataFolder(folderLock)) return kDataFolderInUse;
    // Made before the engine, so the lines its objects log while they go still find it.
    LogEcho logEcho(options.log);
    // The engine owns the prefs, and closes their file when the run ends.
    EngineOptions engineOptions = baseOptions ? *baseOptions : EngineOptions{};
    engineOptions.seed = options.seed;
    Engine engine(std::move(engineOptions));
    PlayerPrefs::OpenFile(DataFolder::Combine("prefs.sqlite3"));
    const bool knownLocale = options.locale.empty() ? NumberFormat::UseSystemLocale()
                                                    : NumberFormat::SetLocale(options.locale);
    if (!knownLocale) {
        const std::string which = options.locale.empty() ? "the system's locale"
                                                         : "--locale \"" + options.locale + "\"";
        std::fprintf(stderr, "voltlane: no number format for %s: numbers read as en (there are %s)\n", which.c_str(),
                     NumberFormat::KnownLocales());
    }

    auto scenes = game.buildList ? game.buildList() : std::vector<SceneManager::Entry>{};
    if (scenes.empty()) {
        std::fprintf(stderr, "voltlane: no game scenes in this build: ran the engine's test scene\n");
        scenes = EngineTestScene::BuildList();
    }
    engine.sceneManager().SetBuildList(std::move(scenes));
    engine.LoadSceneNow(0);

    RunEnd::Reset();
    if (options.autoplay) {
        // Headless without a script, the auto-player's play is a demonstration with an end; in a
        // window, or beside a script, it plays on until the run stops.
        std::function<void()> endRun;
        if (!window && options.script.empty()) endRun = [] { RunEnd::Request(); };
        if (game.autoPlayer) {
            if (endRun) RunEnd::Expect();
            game.autoPlayer(engine, std::move(endRun));
        } else {
            std::fprintf(stderr, "voltlane: no autoplayer in this build: --autoplay does nothing\n");
        }
    }
    return window ? game.windowHost(engine, options) : HeadlessHost::Run(engine, options);
}
