// A run that writes pictures: every state of the options rendered by the one snapshot routine
// into the sink they ask for.
#pragma once

#include "Offscreen.h"
#include "SnapshotOptions.h"

// Renders every state of the options and hands it to their sink, which leaves nothing behind
// unless it finishes. Expects a renderer of options.View.PixelSize() and options.View.Scale; shows
// progress on standard error when asked. Throws OutputError, or TInterrupted after a stop signal.
void RunPictures(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress);
