#include "platform/app/Main.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/app/EngineTestScene.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/HeadlessHost.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/MemoryPrefsStore.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"

namespace {
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

int BadCommandLine(const std::string& why) {
    std::fprintf(stderr, "voltlane: %s\n%s\n", why.c_str(), HostOptions::Usage());
    return 2;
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
    if (result != DataFolderLock::Result::InUse) return true;
    std::fprintf(stderr,
                 "voltlane: the data folder %s is in use by another copy of the game; close it first, or start "
                 "this one with --data-dir on another folder\n",
                 DataFolder::Path().c_str());
    return false;
}

// The prefs file stays open only while the program runs (and a test calling in gets its memory
// store back).
struct PrefsFileScope {
    ~PrefsFileScope() { PlayerPrefs::UseStore(std::make_unique<MemoryPrefsStore>()); }
};
}  // namespace

int VoltlaneMain(int argc, char** argv) {
    std::string error;
    auto parsed = HostOptions::Parse(argc, argv, &error);
    if (!parsed) return BadCommandLine(error);
    const HostOptions& options = *parsed;
    if (options.help) {
        std::printf("%s\n", HostOptions::Usage());
        return 0;
    }
    if (!options.script.empty() && !Files::Exists(options.script))
        return BadCommandLine("no script file \"" + options.script + "\"");

    bool window = !options.headless && GameHooks::windowHost();
    if (window && !HasDisplay()) {
        std::fprintf(stderr, "voltlane: no display: running headless\n");
        window = false;
    }
    if (!window && !options.screenshot.empty())
        return BadCommandLine("--screenshot needs the window host; a headless run has no picture to take");

    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    std::unique_ptr<DataFolderLock> folderLock;
    if (!TakeDataFolder(folderLock)) return kDataFolderInUse;
    PrefsFileScope prefsScope;
    PlayerPrefs::OpenFile(DataFolder::Combine("prefs.sqlite3"));
    if (!options.locale.empty()) NumberFormat::SetLocale(options.locale);
    else NumberFormat::UseSystemLocale();

    Engine engine(EngineOptions{.seed = options.seed});
    auto scenes = GameHooks::buildList() ? GameHooks::buildList()() : std::vector<SceneManager::Entry>{};
    if (scenes.empty()) {
        std::fprintf(stderr, "voltlane: no game scenes in this build: ran the engine's test scene\n");
        scenes = EngineTestScene::BuildList();
    }
    engine.sceneManager().SetBuildList(std::move(scenes));
    engine.LoadSceneNow(0);

    if (options.autoplay) {
        if (GameHooks::autoPlayer()) GameHooks::autoPlayer()(engine);
        else std::fprintf(stderr, "voltlane: no autoplayer in this build: --autoplay does nothing\n");
    }
    return window ? GameHooks::windowHost()(engine, options) : HeadlessHost::Run(engine, options);
}
