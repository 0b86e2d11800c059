// The placement of the five control groups for the window description's size.
#include "Layout.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ControlGroupPlacement, DescriptionSizeGivesTheFixedPositions)
{
    const TGroupPlacement placement = PlaceControlGroups(DescriptionOuterWidth, DescriptionOuterHeight);
    // Left, top, right edge, bottom edge as the window description's table has them.
    auto edges = [](const QRect& rect) {
        return std::array<int, 4>{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    };
    EXPECT_EQ(edges(placement.Panel1), (std::array<int, 4>{25, 59, 226, 148}));
    EXPECT_EQ(edges(placement.RadioGroup1), (std::array<int, 4>{25, 158, 226, 263}));
    EXPECT_EQ(edges(placement.RadioGroup2), (std::array<int, 4>{25, 273, 226, 330}));
    EXPECT_EQ(edges(placement.RadioGroup3), (std::array<int, 4>{381, 70, 574, 175}));
    EXPECT_EQ(edges(placement.Panel2), (std::array<int, 4>{381, 185, 574, 330}));
}

TEST(ControlGroupPlacement, ColumnsEndAtTheBottomMarginOfAnyOuterSize)
{
    const TGroupPlacement placement = PlaceControlGroups(1000, 800);
    EXPECT_EQ(placement.RadioGroup2.top() + placement.RadioGroup2.height(), 800 - 70);
    EXPECT_EQ(placement.Panel2.top() + placement.Panel2.height(), 800 - 70);
    EXPECT_EQ(placement.Panel2.left() + placement.Panel2.width(), 1000 - 25);
    EXPECT_EQ(placement.RadioGroup1.top() + placement.RadioGroup1.height() + 10, placement.RadioGroup2.top());
    EXPECT_EQ(placement.Panel1.top() + placement.Panel1.height() + 10, placement.RadioGroup1.top());
    EXPECT_EQ(placement.RadioGroup3.top() + placement.RadioGroup3.height() + 10, placement.Panel2.top());
}
