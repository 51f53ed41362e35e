/*
 * Drives PublisherKit through its two jobs: telling callbacks when it is ready, and logging level
 * events. Readiness takes two steps, Initialize and then DeliverPending, and callbacks run only in
 * the second. Each report goes into an in-memory list that lasts as long as the engine and, as one
 * JSON line, into analytics.jsonl in the data folder. The fixture points that folder at a
 * temporary one, and the tests then put a directory, a pipe or a torn line in the log's place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Json.hpp"
#include "platform/time/Engine.hpp"

namespace fs = std::filesystem;

namespace {
class PublisherKitTest : public ::testing::Test {
protected:
    // The data folder is set before the engine exists, so the log is written to the same temporary
    // folder that Lines() reads.
    void SetUp() override {
        DataFolder::Set(dir);
        engine.emplace(EngineOptions{.installSystems = false});
    }
    // The engine goes first, while the data folder still points at the temporary one.
    void TearDown() override {
        engine.reset();
        DataFolder::Set("");
    }
    // A missing file gives an empty list. A last line without a newline is still returned, which
    // the torn-line test relies on.
    std::vector<std::string> Lines() const {
        std::ifstream in(dir + "/analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Members are built in this order, so folder must come before dir, which reads its path.
    TempFolder folder{"kit"};
    const std::string dir = folder.str();
    std::optional<Engine> engine;  // the kit is the engine's
};
}  // namespace

TEST_F(PublisherKitTest, ReadinessArrivesOnlyOnDeliveryAfterInitialize) {
    std::vector<std::string> calls;
    PublisherKit::AddOnReady([&] { calls.push_back("boot"); });
    PublisherKit::DeliverPending();
    EXPECT_TRUE(calls.empty());  // not initialised yet
    EXPECT_FALSE(PublisherKit::IsReady());

    PublisherKit::Initialize();
    EXPECT_TRUE(calls.empty());  // never inside Initialize
    EXPECT_FALSE(PublisherKit::IsReady());
    PublisherKit::DeliverPending();
    EXPECT_EQ(calls, std::vector<std::string>{"boot"});
    EXPECT_TRUE(PublisherKit::IsReady());

    PublisherKit::DeliverPending();
    EXPECT_EQ(calls.size(), 1u);  // each callback runs once
}

TEST_F(PublisherKitTest, LateCallbacksRunAtTheNextDelivery) {
    std::vector<std::string> calls;
    PublisherKit::Initialize();
    PublisherKit::DeliverPending();
    // The inner callback is added while a delivery is running. It waits for the next
    // DeliverPending, so the first pass yields only "level".
    PublisherKit::AddOnReady([&] {
        calls.push_back("level");
        PublisherKit::AddOnReady([&] { calls.push_back("nested"); });
    });
    auto removed = PublisherKit::AddOnReady([&] { calls.push_back("removed"); });
    PublisherKit::RemoveOnReady(removed);
    // A repeated Initialize runs no callbacks either, even though the kit is already ready.
    PublisherKit::Initialize();
    EXPECT_TRUE(calls.empty());
    PublisherKit::DeliverPending();
    EXPECT_EQ(calls, std::vector<std::string>{"level"});
    PublisherKit::DeliverPending();
    EXPECT_EQ(calls, (std::vector<std::string>{"level", "nested"}));
}

TEST_F(PublisherKitTest, ReportsAreAppendedAsJsonLines) {
    PublisherKit::ReportLevelStarted(0);
    PublisherKit::ReportLevelCompleted(3);
    // emplace destroys the old engine before building the new one. The in-memory reports start
    // empty again while the file stays, hence three lines in the log but one entry in Reports().
    engine.emplace(EngineOptions{.installSystems = false});  // a new run appends to the same log
    PublisherKit::ReportLevelFailed(4);

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The whole line must match, which fixes the key order, the spacing and a timestamp in whole
    // seconds ending in Z. The parsed checks below would miss a change in any of these.
    std::regex shape(R"(\{"time": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", "event": "level_started", "level": 0\})");
    EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
    const char* events[] = {"level_started", "level_completed", "level_failed"};
    const int levels[] = {0, 3, 4};
    for (int i = 0; i < 3; ++i) {
        auto j = JsonParse(lines[i]);
        ASSERT_TRUE(j.has_value()) << lines[i];
        EXPECT_EQ((*j)["event"], events[i]);
        EXPECT_EQ((*j)["level"], levels[i]);
    }
    ASSERT_EQ(PublisherKit::Reports().size(), 1u);
    EXPECT_EQ(PublisherKit::Reports()[0].event, "level_failed");
    EXPECT_EQ(PublisherKit::Reports()[0].level, 4);
}

TEST_F(PublisherKitTest, UnwritableLogIsReportedAndTheGameGoesOn) {
    fs::create_directory(dir + "/analytics.jsonl");  // a folder where the file should be
    Debug::Capture capture;
    PublisherKit::ReportLevelCompleted(2);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Debug::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find("analytics.jsonl"), std::string::npos);
    // The report is still kept in memory although it could not be written.
    EXPECT_EQ(PublisherKit::Reports().size(), 1u);
}

// A pipe with no reader, or one whose reader never reads, would block the game for ever.
TEST_F(PublisherKitTest, ALogThatIsNotAPlainFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo((dir + "/analytics.jsonl").c_str(), 0644), 0);
    int reader = -1;
    for (bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "a reader that never reads" : "no reader");
        // O_NONBLOCK lets this open return without waiting for a writer. With a reader attached,
        // opening the pipe for writing can succeed, so the refusal cannot rest on a failed open
        // alone. The descriptor stays open until after the loop to keep that true during the
        // report.
        if (withReader) reader = ::open((dir + "/analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
        Debug::Capture capture;
        PublisherKit::ReportLevelStarted(2);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("analytics.jsonl"), std::string::npos);
    }
    if (reader >= 0) ::close(reader);
}

// A kill or a full disk can cut the last report short; the next one starts its own line, so
// every line but the torn one still reads.
TEST_F(PublisherKitTest, AReportAfterATornLastLineStartsALineOfItsOwn) {
    {
        std::ofstream torn(dir + "/analytics.jsonl");
        torn << "{\"time\": \"2026-01-01T00:00:00Z\", \"event\": \"level_started\", \"level\": 1}\n{\"time\": \"20";
    }
    PublisherKit::ReportLevelStarted(3);
    const std::vector<std::string> lines = Lines();
    // The three lines are the whole record, the torn one and the new one. Without a newline put in
    // first, the level 3 record would be glued to the torn text and only two lines would remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"time\": \"20");
    EXPECT_EQ(Json::parse(lines[2])["level"], 3);
}
