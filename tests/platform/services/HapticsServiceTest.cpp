/*
 * Plays haptics through HapticsService::Current() and reads back what the installed recorder wrote
 * down. Install() makes the recorder the current service, so it has to come before the calls under
 * test. The choice of service outlives a single test, which is why the fixture resets it. Pattern
 * files are checked the same way: their text should arrive as an ordinary pattern call.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/RecordingHapticsService.hpp"
#include "platform/storage/Files.hpp"

namespace {
using Kind = RecordingHapticsService::Kind;

class HapticsServiceTest : public ::testing::Test {
protected:
    // Drops the recorder a test installed, so its calls and its place as current service do not
    // carry over to the next test.
    void TearDown() override { HapticsService::Use(nullptr); }
};
}  // namespace

TEST_F(HapticsServiceTest, DesktopDefaultIsARecorder) {
    HapticsService::Use(nullptr);
    HapticsService& service = HapticsService::Current();
    EXPECT_NE(dynamic_cast<RecordingHapticsService*>(&service), nullptr);
    EXPECT_TRUE(service.IsSupported());
}

TEST_F(HapticsServiceTest, RecordsEveryCallWithItsArguments) {
    RecordingHapticsService& recorder = RecordingHapticsService::Install();
    HapticsService& service = HapticsService::Current();
    EXPECT_EQ(&service, &recorder);

    service.PlayPreset(HapticPreset::LightImpact);
    service.PlayTransient(0.5f, 1.0f);
    service.StartContinuous(0.8f, 0.3f, 2.0f);
    service.UpdateContinuous(0.6f, 0.2f);
    service.StopAllPatterns();
    service.PlayTransientEvent(1.0f, 0.0f);
    service.PlayPattern(R"({"Version": 1, "Pattern": []})");

    const auto& calls = recorder.Calls();
    // Stops the test here if the count is off, because the indexing below would read past the end
    // of a shorter list.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, Kind::Preset);
    EXPECT_EQ(calls[0].preset, HapticPreset::LightImpact);
    EXPECT_EQ(calls[1].kind, Kind::Transient);
    EXPECT_FLOAT_EQ(calls[1].intensity, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].sharpness, 1.0f);
    EXPECT_EQ(calls[2].kind, Kind::ContinuousStart);
    EXPECT_FLOAT_EQ(calls[2].intensity, 0.8f);
    EXPECT_FLOAT_EQ(calls[2].sharpness, 0.3f);
    EXPECT_FLOAT_EQ(calls[2].duration, 2.0f);
    EXPECT_EQ(calls[3].kind, Kind::ContinuousUpdate);
    EXPECT_FLOAT_EQ(calls[3].intensity, 0.6f);
    EXPECT_EQ(calls[4].kind, Kind::StopAll);
    EXPECT_EQ(calls[5].kind, Kind::TransientEvent);
    EXPECT_FLOAT_EQ(calls[5].sharpness, 0.0f);
    EXPECT_EQ(calls[6].pattern, R"({"Version": 1, "Pattern": []})");
    // PlayTransient and PlayTransientEvent were called once each. A count of 1 rather than 2 shows
    // that the two kinds are kept apart.
    EXPECT_EQ(recorder.Count(Kind::Transient), 1);
    recorder.Clear();
    EXPECT_TRUE(recorder.Calls().empty());
}

// Pins the numeric values, so inserting or reordering a preset before None shows up here as a
// failure.
TEST_F(HapticsServiceTest, PresetNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(HapticPreset::Selection), 0);
    EXPECT_EQ(static_cast<int>(HapticPreset::LightImpact), 4);
    EXPECT_EQ(static_cast<int>(HapticPreset::None), 9);
    EXPECT_STREQ(HapticPresetName(HapticPreset::SoftImpact), "SoftImpact");
}

TEST_F(HapticsServiceTest, PatternFilesPlayTheirTextAndMissingOnesAreReported) {
    const TempFolder folder("haptics");
    const std::string dir = folder.str();
    ASSERT_TRUE(Files::WriteAllText(dir + "/stamp.ahap", R"({"Pattern": []})"));

    RecordingHapticsService& recorder = RecordingHapticsService::Install();
    HapticsService::Current().PlayPatternFile(dir + "/stamp.ahap");
    // Opened after the good file has played, so the single line expected below belongs to the
    // missing file.
    Debug::Capture capture;
    HapticsService::Current().PlayPatternFile(dir + "/missing.ahap");

    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].pattern, R"({"Pattern": []})");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Debug::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find("missing.ahap"), std::string::npos);
}
