/*
 * Checks the command line at two levels: what HostOptions::Parse makes of the arguments, and what
 * VoltlaneMain returns and prints for them. ParseArgs and RunMain both put the program name in
 * front, so the tests list only the options. Bad input goes through both, because the parser must
 * give a reason and the program must turn it into exit code 2 with the usage text on stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/HostOptions.hpp"
#include "platform/app/Main.hpp"

namespace {
std::optional<HostOptions> ParseArgs(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "voltlane");
    return HostOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

int RunMain(std::vector<const char*> args) {
    args.insert(args.begin(), "voltlane");
    std::vector<char*> argv;
    // VoltlaneMain takes mutable pointers, but these point at string literals, so the program must
    // not write into its arguments.
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return VoltlaneMain(static_cast<int>(argv.size()), argv.data(), GameHooks{});
}
}  // namespace

TEST(HostOptionsTest, ReadsEveryOption) {
    auto options = ParseArgs({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/vl", "--locale", "de",
                              "--script", "run.txt", "--dump", "--autoplay", "--stats", "--screenshot", "a.png"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->dataDir, "/tmp/vl");
    EXPECT_EQ(options->locale, "de");
    EXPECT_EQ(options->script, "run.txt");
    EXPECT_TRUE(options->dump && options->autoplay && options->stats);
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_FALSE(options->help);

    auto defaults = ParseArgs({});
    ASSERT_TRUE(defaults);
    // An absent --frames stays distinct from any number, while an absent --seed reads as 1.
    EXPECT_FALSE(defaults->frames.has_value());
    EXPECT_EQ(defaults->seed, 1u);
}

TEST(HostOptionsTest, RejectsBadCommandLinesWithExitCodeTwo) {
    // Covers an unknown option, missing values, a word, a negative count, trailing characters
    // after a number, a negative seed, an empty folder name and a word without dashes.
    const std::vector<std::vector<const char*>> bad = {
        {"--fly"},        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"},
        {"--seed", "-1"}, {"--script"}, {"--data-dir", ""},  {"headless"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseArgs(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunMain(args), 2) << args[0];
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find("usage: voltlane"), std::string::npos) << stderrText;
    }
}

TEST(HostOptionsTest, HeadlessScreenshotAndMissingScriptAreCommandLineErrors) {
    // One capture spans both runs, so the text holds both messages.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunMain({"--headless", "--screenshot", "shot.png"}), 2);
    EXPECT_EQ(RunMain({"--headless", "--script", "/nonexistent/steps.txt"}), 2);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("--screenshot needs the window host"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("no script file"), std::string::npos) << stderrText;
}

TEST(HostOptionsTest, HelpPrintsUsageAndEveryOptionOnALineOfItsOwn) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunMain({"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(help.rfind("usage: voltlane", 0), 0u) << help;
    // The line break and two spaces in front, and the space behind, make the form count only where
    // it opens its own line, not where another option's description mentions it.
    for (const char* form : {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--locale L", "--script FILE",
                             "--dump", "--autoplay", "--stats", "--screenshot FILE", "--help"})
        EXPECT_NE(help.find("\n  " + std::string(form) + " "), std::string::npos) << form << "\n" << help;
    EXPECT_NE(help.find("exit codes: 0 done, 1 a script step failed, 2 a bad command line, 3"), std::string::npos);
}
