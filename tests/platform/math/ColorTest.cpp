/*
 * Pins colour equality to a small squared distance and checks arithmetic through that same
 * tolerant comparison.
 */
#include "platform/math/Color.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Color, EqualityIsSquaredRgbaDistance) {
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.8f + 9e-6f));
    EXPECT_NE(c, Color(0.2f, 0.4f, 0.6f, 0.8f + 1.1e-5f));
    // Each 8e-6 offset alone squares to 6.4e-11 and would pass; together they reach 1.28e-10.
    EXPECT_NE(c, Color(0.2f + 8e-6f, 0.4f + 8e-6f, 0.6f, 0.8f));  // summed over channels
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(Color::gray() * 2.0f, Color(1, 1, 1, 2));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    // t = 3 is clamped to 1, otherwise the channels would overshoot white.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color::clear().a, 0);
    EXPECT_EQ(Color(1, 2, 3).a, 1);
}

}  // namespace
