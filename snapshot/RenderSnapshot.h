// The one way a snapshot is made: the view set as the controls would set it, one frame drawn.
#pragma once

#include "Frame.h"
#include "Offscreen.h"
#include "SnapshotOptions.h"
#include "ViewState.h"

#include <QImage>

// Sets the view as the controls would: the example as its menu item, the motion and the
// viewpoint as their radio items, then the angle. Expects the camera start values in state.
void ApplySnapshotView(const TSnapshotView& view, TViewState& state);
TSpinValues SnapshotSpinValues(const TSnapshotView& view);

// A fresh view state set from the view, one frame drawn. Expects a renderer of
// view.PixelSize() and view.Scale.
QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotView& view);
