// A pixel's history in words: lines for a reader, the cells of the window's table, or one JSON object.
#pragma once

#include "BlendModel.h"
#include "PixelHistory.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// What a history says beside its fragments: that none came, or that the list was cut.
QStringList HistoryNotes(const TPixelHistory& history);
// The history in the current language: the background, each fragment with its step, colours,
// depth test and blend arithmetic, then the final colour.
QString HistoryText(const TPixelHistory& history);
// The history as one JSON object with English keys and numbers as numbers, on one line.
QString HistoryJson(const TPixelHistory& history);
// Its parts that other writers of the same object share: a blended fragment's "blend", the words
// of the set-up with its constant colour and colour space, and an alpha as the JSON keeps it: the
// shortest decimal that reads back as the same float.
QJsonObject BlendJson(const TBlendSetup& blend);
double AlphaJson(float alpha);
// A step as a learner names it, the cube with its face and the sphere with its side:
// "Würfel, Fläche 1 (rechts)", "Kugel, Rückseite". A face keeps its number in drawing order and
// is named by where the viewer sees it; without that, by its number alone.
QString StepName(TDrawStep step, int face, std::optional<TFaceDirection> seen, TSide side);
// Where the viewer sees a face, as the JSON writes it: "front", "right", ..., or null.
QJsonValue FaceSeenJson(std::optional<TFaceDirection> seen);
QString FragmentStepName(const TFragment& fragment);
// A number with two decimals in the language's format: "0,50".
QString DecimalText(double value);
// The alpha that GL uses for a given one, which it clamps to 0..1, and its text with two decimals.
double UsedAlpha(double alpha);
QString AlphaText(double alpha);
// The alpha as the 8-bit framebuffer path holds it: round(255 · alpha), clamped.
int AlphaByte(double alpha);

// The blend model's arithmetic of a blended fragment: its source as SourceOfStored gives it, over
// the colour before it.
TBlendArithmetic FragmentArithmetic(const TFragment& fragment, const TBlendSetup& blend);
// Where GL stored another byte than the model computes: a line giving GL's byte and the reason,
// the driver's own rounding, or under sRGB a fragment colour known only to half a step; else empty.
QString DriverNote(const TFragment& fragment, const TBlendSetup& blend);
// A colour as the history writes it: "(r, g, b)".
QString ColourTriple(const TRgb& colour);
// The depth test's word for a fragment, and what blending made of it, in the current language.
QString DepthTestText(TDepthTest depth);
QString BlendText(const TFragment& fragment, const TBlendSetup& blend);
// The model's arithmetic of a blended fragment, "0,502 · (0, 0, 255) + 0,498 · (255, 0, 0) = (0, 0, 128)
// + (127, 0, 0) = (127, 0, 128)", with the given text before its shares' "=" (a blank, or a line
// break). A factor is its byte in 255ths, to three decimals, a triple where the channels differ;
// each share is its product as GL rounds it, and the shares give the result exactly, a saturated
// sum shown as "(300, 0, 0) → (255, 0, 0)". Under sRGB the arithmetic is in linear light, to three
// decimals, and ends with the colour stored. Factors and equation are named by their words where
// the set-up's differ from the examples' own.
QString BlendArithmetic(const TFragment& fragment, const TBlendSetup& blend, const QString& beforeShares);
// The window depth of a fragment as a fraction from 0 to 1, with at most 8 significant digits.
double DepthFraction(const TFragment& fragment);
// The sorted result and how far it lies from the final colour (beside a method's picture: from the
// frame as drawn), in the current language.
QString SortedText(const TPixelHistory& history);
// Beside a method's picture, the colour of the frame as drawn: "Endfarbe wie gezeichnet (r, g, b)";
// else empty.
QString DrawnFinalText(const TPixelHistory& history);
