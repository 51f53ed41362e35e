// The headless game as the balance lab runs it: the auto-player plays on from a fresh start
// (tutorial, then level after level) for F frames of 1/60 s, the store in memory and the save
// file in a fresh temporary folder. Prints one RESULT line with game seconds per wall second.
//     voltlane-bench-play [--frames 20000] [--seed 1] [--player default|casual|probe] [--record FILE] [--account]
// `--account` also prints the auto-player's account of the play; `--record` keeps the lab's record.
// The CPU time the process got for the session comes last: on a busy machine it moves less than
// the wall clock.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "content/autoplay/AutoPlayer.hpp"
#include "content/scenes/GameContent.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"

namespace {
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 20000;
    unsigned seed = 1;
    bool account = false;
    AutoPlayer::Style style = AutoPlayer::Style::Default;
    std::FILE* record = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--account")) account = true;
        else if (i + 1 < argc && !std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (i + 1 < argc && !std::strcmp(argv[i], "--player")) {
            const std::string player = argv[++i];
            if (player == "casual") style = AutoPlayer::Style::Casual;
            else if (player == "probe") style = AutoPlayer::Style::Probe;
        } else if (i + 1 < argc && !std::strcmp(argv[i], "--record")) {
            record = std::fopen(argv[++i], "w");
        }
    }
    char folder[] = "/tmp/voltlane-play-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    DataFolder::Set(folder);
    NumberFormat::SetLocale("en");
    // The game's log lines are not the benchmark's output; VL_BENCH_ECHO shows them.
    Debug::SetEcho(std::getenv("VL_BENCH_ECHO") != nullptr);

    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    AutoPlayer::Account played;
    {
        Engine engine(EngineOptions{.seed = seed});
        engine.sceneManager().SetBuildList(GameContent::BuildList());
        engine.LoadSceneNow(0);
        AutoPlayer player(engine, AutoPlayer::Options{.account = account ? stdout : nullptr,
                                                      .style = style,
                                                      .record = record,
                                                      .seed = seed});
        const double gameStart = Time::Now().timeExact();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60.0f);
            player.Tick();
        }
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds = ProcessCpuSeconds() - cpuStart;
        gameSeconds = Time::Now().timeExact() - gameStart;
        if (account) player.PrintSummary();
        played = player.account();
    }
    if (record) std::fclose(record);
    std::filesystem::remove_all(folder);
    std::printf(
        "RESULT frames=%d game_s=%.1f wall_s=%.3f game_s_per_wall_s=%.0f levels_completed=%d levels_failed=%d "
        "merged=%d docked=%d cpu_s=%.3f game_s_per_cpu_s=%.0f\n",
        frames, gameSeconds, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, played.levelsCompleted,
        played.levelsFailed, played.merged, played.docked, cpuSeconds, cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0);
    return 0;
}
