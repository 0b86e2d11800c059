// The one way a snapshot is made: the view set as the controls would set it, one frame drawn.
#pragma once

#include "Frame.h"
#include "FrameSteps.h"
#include "Offscreen.h"
#include "SnapshotOptions.h"
#include "ViewState.h"

#include <QImage>

// Sets the view as the controls would: the example as its menu item, the motion and the
// viewpoint as their radio items, then the angle. Expects the camera start values in state.
void ApplySnapshotView(const TSnapshotView& view, TViewState& state);
TSpinValues SnapshotSpinValues(const TSnapshotView& view);
// A fresh view state with the camera start values, set from the view.
TViewState SnapshotViewState(const TSnapshotView& view);

// A fresh view state set from the view, one frame drawn (under --vary step the first steps of its
// list, under --oit exact the exact answer). Expects a renderer of view.PixelSize() and
// view.Scale. Throws ProgramError, drawing nothing, where the driver refused a program that the
// view's method or sRGB needs.
QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotView& view);

// The view's frame as its list of steps.
TFrameSteps SnapshotSteps(TOffscreenRenderer& renderer, const TSnapshotView& view);

// The set-up with the transparent steps as drawn: what a history replays.
TBlendSetup AsDrawn(const TBlendSetup& blend);
struct TFrameHistory;
// The exact answer: every pixel's fragments of the frame as drawn, from its whole-frame history
// (replayed unless given), blended back to front by depth with the blend model.
QImage ExactPicture(TOffscreenRenderer& renderer, const TSnapshotView& view, const TFrameHistory* history);

// The drawing steps of the view's frame, as its list holds them.
std::vector<TAnnouncedStep> FrameSteps(TOffscreenRenderer& renderer, const TSnapshotView& view);

// The smallest rectangle holding every pixel of the picture that differs from the background;
// empty when there is none.
QRect DrawnBounds(const QImage& picture, QRgb background);
// What --crop auto keeps of a picture of that size: what is drawn, grown by 16 pixels times the
// scale on each side, within the picture.
QRect CropAround(const QRect& drawn, QSize picture, double scale);
// The clear colour as the renderer's pictures show it: a frame that draws nothing.
QRgb BackgroundColour(TOffscreenRenderer& renderer);
