// Where the five control groups stand, stacked from a common bottom line in two columns.
#pragma once

#include <QRect>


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
