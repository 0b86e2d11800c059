// The placement rule of the control groups, and the tool windows' search for a free place.
#include "Layout.h"

#include <algorithm>
#include <limits>
#include <vector>

// Computes positions only and moves no window. PlaceControlGroups measures both columns up from
// the bottom edge, so the groups keep their distance to it at any height. At 599 by 400 the left
// column has its tops at 59, 158 and 273, with gaps of 10 between the groups and 70 below the
// last. PlaceToolWindow tries a grid of candidate corners and returns the first free one, or else
// the least covered.
TGroupPlacement PlaceControlGroups(int outerWidth, int outerHeight)
{
    const int W = outerWidth;
    const int H = outerHeight;
    TGroupPlacement placement;
    placement.Panel1.setSize({201, 89});
    placement.Panel2.setSize({193, 145});
    placement.RadioGroup1.setSize({201, 105});
    placement.RadioGroup2.setSize({201, 57});
    placement.RadioGroup3.setSize({193, 105});

    const int heightRadioGroup1 = placement.RadioGroup1.height();
    const int heightRadioGroup2 = placement.RadioGroup2.height();
    placement.Panel1.moveTo(25, H - (heightRadioGroup2 + heightRadioGroup1 + placement.Panel1.height() + 90));
    placement.Panel2.moveTo(W - (placement.Panel2.width() + 25), H - (placement.Panel2.height() + 70));
    placement.RadioGroup1.moveTo(25, H - (heightRadioGroup2 + heightRadioGroup1 + 80));
    placement.RadioGroup2.moveTo(25, H - (heightRadioGroup2 + 70));
    placement.RadioGroup3.moveTo(W - (placement.RadioGroup3.width() + 25),
                                 H - (placement.Panel2.height() + placement.RadioGroup3.height() + 80));
    return placement;
}

QPoint PlaceToolWindow(QSize frame, const QRect& available, std::span<const QRect> keepClear)
{
    // A free place, if any, starts at the area's edge or just past one of the rectangles.
    std::vector<int> lefts{available.left()};
    std::vector<int> tops{available.top()};
    for (const QRect& clear : keepClear) {
        // QRect's right() is the last column inside: a rectangle from 0 with width 100 ends at 99,
        // so the next left edge is 99 + 1 + 24 = 124.
        lefts.push_back(clear.right() + 1 + ToolWindowGap);
        tops.push_back(clear.bottom() + 1 + ToolWindowGap);
    }
    // The sorting makes the search run from top to bottom and, within a row, from left to right.
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    const auto covered = [&](const QRect& place) {
        long long area = 0;
        for (const QRect& clear : keepClear) {
            // Each rectangle is grown by the gap, so a place that is merely too near counts as
            // covered. Without an overlap the intersection is empty and adds 0.
            const QRect overlap = place.intersected(clear.adjusted(-ToolWindowGap, -ToolWindowGap, ToolWindowGap, ToolWindowGap));
            area += static_cast<long long>(overlap.width()) * overlap.height();
        }
        return area;
    };
    QPoint best = available.topLeft();
    long long bestCovered = std::numeric_limits<long long>::max();
    for (const int top : tops)
        for (const int left : lefts) {
            // Kept inside the area: a place past its edge is moved back in, and counted there.
            const QPoint topLeft(std::max(available.left(), std::min(left, available.right() + 1 - frame.width())),
                                 std::max(available.top(), std::min(top, available.bottom() + 1 - frame.height())));
            // A frame larger than the area starts at the area's left or top edge and runs over the
            // opposite one.
            const long long area = covered(QRect(topLeft, frame));
            if (area == 0)
                return topLeft;
            // Strictly less, so of equally covered places the first one found stays.
            if (area < bestCovered) {
                bestCovered = area;
                best = topLeft;
            }
        }
    return best;
}
