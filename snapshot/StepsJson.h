// A frame's list of steps as one JSON object, complete enough to draw the frame from it alone.
#pragma once

#include "FrameSteps.h"
#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QByteArray>

// The view's frame as its steps: the frame's size, clear colour, blend set-up, lights and fonts,
// then each step with its state, matrices and geometry. The lights and materials are read from
// the renderer's GL, which keeps them as the rendering set-up left them.
QByteArray StepsJson(TOffscreenRenderer& renderer, const TSnapshotView& view);
// The same for a list already made.
QByteArray StepsJson(TOffscreenRenderer& renderer, const TFrameSteps& frame);
