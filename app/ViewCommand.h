// What the window shows, kept: the morventa-snapshot command that draws its frame, and the status
// line's words.
#pragma once

#include "BlendSetup.h"
#include "Frame.h"
#include "Language.h"
#include "ViewState.h"

#include <QSize>
#include <QString>
#include <QStringList>

// One frame as the window drew it: the state after the frame, the spin values it read, its set-up,
// and the scene's area in pixels with the device pixels per pixel.
struct TShownFrame
{
    TViewState State;
    TSpinValues Spins;
    TBlendSetup Blend;
    QSize Size;          // the scene's area in pixels, what --size takes
    double Scale = 1.0;  // device pixels per pixel, what --scale takes
};

// The options of morventa-snapshot that draw the frame, in the tool's words, the output last;
// an option whose value is the tool's default is left out, and so is a method that the frame does
// not draw with (one in passes under another blending than the examples').
QStringList SnapshotArguments(const TShownFrame& frame, TLanguage language, const QString& output);
// The command line, "morventa-snapshot" and the arguments; none needs quoting.
QString SnapshotCommand(const TShownFrame& frame, TLanguage language, const QString& output);

// The magnification as the window writes it, in the language's numbers: "1,5", "2", "1,25".
QString MagnificationText(double magnification);
// The status line: example, the three values, the motion, the angle, and the magnification while
// it is not 1.
QString StatusText(const TShownFrame& frame);

// The magnifications the presenter's keys step through.
constexpr double MinimumMagnification = 1.0;
constexpr double MaximumMagnification = 3.0;
constexpr double MagnificationStep = 0.25;
// The next magnification from that one, steps up (positive) or down, within 1 to 3.
double SteppedMagnification(double magnification, int steps);
