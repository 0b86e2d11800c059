// How a transparency method treats one pixel's fragments, worked from its history: which peeling
// pass takes each fragment, each weight with the sums and the division, the sorted list and its budget.
#pragma once

#include "OitMethods.h"
#include "PixelHistory.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

// The method's account of the pixel in the current language; empty for drawn and sorted.
QString OitExplanationText(const TPixelHistory& history, const TOitSetup& oit, bool perspective);
// The same as one JSON object with English keys.
QJsonObject OitExplanationJson(const TPixelHistory& history, const TOitSetup& oit, bool perspective);
// The method whose account belongs beside a frame of that set-up: the set-up's own, or drawn where
// the frame falls back to drawing as drawn because the method cannot blend as the set-up says.
TOitSetup ExplainedMethod(const TBlendSetup& blend);
// Tells a history of the frame as drawn beside the picture that the method drew: its final colour
// becomes the method's byte at the pixel, and the frame as drawn keeps its own as Drawn.
void BesideMethodPicture(TPixelHistory& history, const QImage& picture);
