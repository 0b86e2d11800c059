// The placement rule of the control groups.
#include "Layout.h"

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
