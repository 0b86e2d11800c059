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

// A tool window opens at the first free place, top to bottom and then left to right, 24 pixels from
// what it keeps clear of: the menu bar of a maximized form and its groups, as openbox shows them.
TEST(ToolWindowPlacement, FirstFreePlaceBesideTheControlsAndBelowTheMenu)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect menu(0, 19, 1920, 19);                                          // rows 19..37
    const QRect left(25, 97, 201, 271);                                         // columns 25..225
    const QRect right(381, 108, 193, 260);                                      // columns 381..573, rows to 367
    const QRect history(598, 62, 1311, 361);                                    // rows 62..422
    const QRect narrowHistory(598, 62, 900, 361);                               // columns 598..1497
    struct Case
    {
        const char* What;
        QSize Frame;
        std::vector<QRect> KeepClear;
        QPoint Expected;
    };
    const Case cases[] = {
        {"beside the groups, below the menu", {600, 400}, {menu, left, right}, {573 + 1 + 24, 37 + 1 + 24}},
        {"too wide beside the groups: below them", {1400, 300}, {menu, left, right}, {0, 367 + 1 + 24}},
        {"no room beside the history window: below the groups", {300, 300}, {menu, left, right, history}, {0, 367 + 1 + 24}},
        {"beside the history window", {300, 300}, {menu, left, right, narrowHistory}, {1497 + 1 + 24, 37 + 1 + 24}},
        {"below the groups, left of the history window's reach", {616, 406}, {menu, left, right, history}, {0, 422 + 1 + 24}},
    };
    for (const Case& given : cases)
        EXPECT_EQ(PlaceToolWindow(given.Frame, screen, given.KeepClear), given.Expected) << given.What;
}
