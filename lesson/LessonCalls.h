// The GL calls behind each drawing step of a view's frame: the executor's state calls for each step of its list.
#pragma once

#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QString>

// The calls that set GL's state for each scene step of the view's frame, in drawing order, as C:
// for each step the calls for what differs from the step before (all of them for the first), then
// a comment naming what it draws. Steps that draw only the title, captions or axes are left out.
QString RecordedCalls(TOffscreenRenderer& renderer, const TSnapshotView& view);
