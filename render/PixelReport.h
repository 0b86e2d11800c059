// A pixel's history in words: lines for a reader, the cells of the window's table, or one JSON object.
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
// A number with two decimals in the language's format: "0,50".
QString DecimalText(double value);
// A colour as the history writes it: "(r, g, b)".
QString ColourTriple(const TRgb& colour);
// The depth test's word for a fragment, and what blending made of it, in the current language.
QString DepthTestText(TDepthTest depth);
QString BlendText(const TFragment& fragment);
