// The parallel projection's box for a client area.
#include "Frame.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(ParallelBox, FortyUnitsAcrossWithTheClientAspect)
{
    const TParallelBox box = ParallelBox(800, 600);
    EXPECT_DOUBLE_EQ(box.Left, -20);
    EXPECT_DOUBLE_EQ(box.Right, 20);
    // The height follows from the fixed width: 40 * 600 / 800 = 30 units, half on each side of
    // zero.
    EXPECT_DOUBLE_EQ(box.Bottom, -15);
    EXPECT_DOUBLE_EQ(box.Top, 15);
    EXPECT_DOUBLE_EQ(box.Near, 1);
    EXPECT_DOUBLE_EQ(box.Far, 100);
}

TEST(ParallelBox, ZeroSizedClientGivesNonFiniteBoxWithoutTrapping)
{
    // Zero width makes the aspect's quotient 600 / 0 infinite and 0 / 0 NaN; zero height only
    // flattens the box.
    EXPECT_TRUE(std::isinf(ParallelBox(0, 600).Bottom));
    EXPECT_TRUE(std::isnan(ParallelBox(0, 0).Bottom));
    EXPECT_DOUBLE_EQ(ParallelBox(800, 0).Bottom, 0.0);
}
