// A pixel's history as morventa-snapshot prints it: lines for a reader, or one JSON object.
#pragma once

#include "PixelHistory.h"

#include <QString>

// The history in the current language: the background, each fragment with its step, colours,
// depth test and blend arithmetic, then the final colour.
QString HistoryText(const TPixelHistory& history);
// The history as one JSON object with English keys and numbers as numbers, on one line.
QString HistoryJson(const TPixelHistory& history);
// A fragment's step as a learner names it, the cube with its face: "Würfel, Fläche 3".
QString FragmentStepName(const TFragment& fragment);
