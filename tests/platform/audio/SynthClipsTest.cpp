/*
 * Goes through the names the synthesizer lists and checks that each gives a short mono clip with
 * samples that are loud enough and within range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SynthClips.hpp"

TEST(SynthClips, EveryNamedSoundIsShortAudibleAndWithinRange) {
    for (const std::string& name : SynthClips::Names()) {
        SCOPED_TRACE(name);
        auto clip = SynthClips::Named(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->length, 0.0f);
        EXPECT_LE(clip->length, 2.0f);
        ASSERT_EQ(static_cast<int>(clip->samples.size()), clip->sampleCount());
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f);
        // Compares pointers, so a second lookup must return the same clip, not an equal one.
        EXPECT_EQ(SynthClips::Named(name), clip) << "built once and shared";
    }
    // An unknown name gives null, not a substitute sound.
    EXPECT_EQ(SynthClips::Named("nope"), nullptr);
}
