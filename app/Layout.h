// Where the five control groups stand, stacked from a common bottom line in two columns, and where
// a tool window opens beside them.
#pragma once

#include <QRect>

#include <span>

// The window description's outer size, for which the placement is made once.
constexpr int DescriptionOuterWidth = 599;
constexpr int DescriptionOuterHeight = 400;

struct TGroupPlacement
{
    QRect Panel1;
    QRect Panel2;
    QRect RadioGroup1;
    QRect RadioGroup2;
    QRect RadioGroup3;
};

// The groups' client rectangles for a window of the given outer size.
TGroupPlacement PlaceControlGroups(int outerWidth, int outerHeight);

// The gap between a tool window and what it keeps clear of, in logical pixels.
constexpr int ToolWindowGap = 24;

// Where a tool window's frame of that size opens within the available area: the first place, top
// to bottom and then left to right, that covers none of the rectangles to keep clear (the control
// groups, the menu bar, tool windows already open), each at least the gap away. Where no such place
// fits, the place in the area that covers the least of them.
QPoint PlaceToolWindow(QSize frame, const QRect& available, std::span<const QRect> keepClear);
