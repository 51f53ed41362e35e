/*
 * Runs the real program entry point in this process with the GLFW window host installed, and
 * checks its exit code, its output and the pictures it writes. Each test builds a command line and
 * passes it to Run, which leaves the captured streams in out and err for PngSize, StatsShape and
 * the expectations to examine. The next Run overwrites both strings, so a result needed later has
 * to be read first. Tests that need a screen skip themselves when the virtual display is not
 * ready; the broken-display test needs none. Without VL_HAS_DEVICE none of this is compiled.
 */
#if defined(VL_HAS_DEVICE)
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/app/Main.hpp"
#include "platform/app/glfw/GlfwHost.hpp"
#include "platform/render/VirtualDisplay.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"

namespace {
class GlfwHostWindowTest : public testing::Test {
protected:
    GlfwHostWindowTest() { GlfwHost::Install(game); }
    // A destructor body runs before the members are destroyed, so the static data folder setting
    // is changed while the temporary folder object still exists.
    ~GlfwHostWindowTest() override { DataFolder::Set(""); }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"voltlane", "--data-dir", dir.string()});
        std::vector<char*> argv;
        // These pointers reach into the strings of args, so args must not grow or change between
        // here and the end of VoltlaneMain.
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = VoltlaneMain(static_cast<int>(argv.size()), argv.data(), game);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    // Width and height from a PNG's header, or {0, 0} when it is none.
    static std::pair<int, int> PngSize(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char h[24] = {};
        // A PNG has an 8-byte signature, then the IHDR chunk's length and type, so width starts at
        // byte 16 and height at 20. 24 bytes cover both, and a shorter file fails the read.
        if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
        // PNG integers are big-endian: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540.
        auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
        return {be(16), be(20)};
    }

    // The "stats" line of the last run, as field names and the frame count.
    std::pair<std::set<std::string>, long long> StatsShape() const {
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // A line that is not JSON becomes a null value, which the object check below skips.
            const Json json = JsonParse(line).value_or(Json());
            if (!json.is_object() || !json.contains("stats")) continue;
            std::set<std::string> fields;
            // Only the keys are kept, since measured times differ from run to run.
            for (auto it = json["stats"].begin(); it != json["stats"].end(); ++it) fields.insert(it.key());
            return {fields, json["stats"]["frames"].get<long long>()};
        }
        return {};
    }

    VirtualDisplay display;
    TempFolder folder{"window"};
    const std::filesystem::path dir = folder.path();
    GameHooks game;
    std::string out, err;
};
}  // namespace

TEST_F(GlfwHostWindowTest, ScreenshotsFromTheCommandLineAndFromTheScript) {
    if (!display.ready()) GTEST_SKIP() << display.why();
    const auto shot = dir / "end.png";
    ASSERT_EQ(Run({"--frames", "3", "--screenshot", shot.string(), "--stats"}), 0) << err;
    EXPECT_EQ(PngSize(shot), std::make_pair(540, 960)) << err;
    EXPECT_NE(out.find("\"msP95\""), std::string::npos) << out;

    EXPECT_EQ(Run({"--frames", "3", "--screenshot", (dir / "no-such-folder" / "end.png").string()}), 2);
    EXPECT_NE(err.find("no folder"), std::string::npos) << err;
    // A picture the disk cannot take is a run that did not do as asked, and says why.
    EXPECT_EQ(Run({"--frames", "3", "--screenshot", "/dev/full"}), 3);
    EXPECT_NE(err.find("cannot write the picture \"/dev/full\": No space left on device"), std::string::npos) << err;

    const auto script = dir / "steps.txt";
    const auto stepShot = dir / "step.png";
    // The temporary stream closes at the end of this statement, so the steps are on disk before
    // Run reads them.
    std::ofstream(script) << "frames 2\nscreenshot " << stepShot.string() << "\nquit\n";
    ASSERT_EQ(Run({"--script", script.string()}), 0) << err;
    EXPECT_EQ(PngSize(stepShot), std::make_pair(540, 960)) << out;
    EXPECT_NE(out.find("\"screenshot\""), std::string::npos) << out;
}
// A display that is set but cannot be reached: the player asked for a window, so the run says
// so and ends before a frame, instead of playing headless on their saves.
TEST_F(GlfwHostWindowTest, ABrokenDisplayEndsTheRunWithAReason) {
    const char* was = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = was ? was : "";
    ::setenv("DISPLAY", ":987", 1);
    const int code = Run({"--frames", "60"});
    // Restored before the first expectation, and unset again if it was unset, so later tests see
    // the display setting they started with.
    if (was) ::setenv("DISPLAY", saved.c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_EQ(code, 3) << err;
    EXPECT_NE(err.find("voltlane: no window could open ("), std::string::npos) << err;
    EXPECT_NE(err.find("pass --headless to run without one"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3")) << "the data folder is left as it was";
}

TEST_F(GlfwHostWindowTest, TheWindowAndHeadlessHostsCountFramesAndReportStatsAlike) {
    if (!display.ready()) GTEST_SKIP() << display.why();
    const auto script = dir / "steps.txt";
    std::ofstream(script) << "frames 4\n";
    ASSERT_EQ(Run({"--script", script.string(), "--frames", "10", "--stats"}), 0) << err;
    // Taken before the headless run replaces out.
    const auto window = StatsShape();
    ASSERT_EQ(Run({"--headless", "--script", script.string(), "--frames", "10", "--stats"}), 0) << err;
    const auto headless = StatsShape();
    EXPECT_EQ(window.second, 10) << "--frames counts from the start beside a script";
    EXPECT_EQ(window, headless);
}
#endif
