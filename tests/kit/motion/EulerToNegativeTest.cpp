/*
 * Checks that 360 is subtracted once, above 180 only: 180 stays and 600 gives 240.
 */
#include <gtest/gtest.h>

#include "kit/motion/EulerToNegative.hpp"

TEST(EulerToNegative, TakesOneTurnOffAnglesAbove180) {
    const struct {
        float in, out;
    } cases[] = {{270, -90}, {180, 180}, {-30, -30}, {180.5f, -179.5f}, {0, 0}, {600, 240}};
    for (const auto& c : cases) EXPECT_EQ(EulerToNegative::Convert(c.in), c.out) << c.in;
}
