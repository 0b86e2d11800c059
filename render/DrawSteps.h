// The steps in which a frame is drawn, as a learner names them: a stable word and a German name.
#pragma once

#include "DrawObserver.h"

#include <QString>
#include <QtGlobal>

enum class TDrawStep { Axes, Title, Captions, RedTriangle, GreenTriangle, BlueTriangle, Sphere, Cube };

struct TDrawStepRow
{
    TDrawStep Step;
    const char* Id;    // for other programs, the same in every language
    const char* Name;  // German, translated in the context "Steps"
};

inline constexpr TDrawStepRow DrawStepRows[] = {
    {TDrawStep::Axes, "axes", QT_TRANSLATE_NOOP("Steps", "Achsen")},
    {TDrawStep::Title, "title", QT_TRANSLATE_NOOP("Steps", "Titel")},
    {TDrawStep::Captions, "captions", QT_TRANSLATE_NOOP("Steps", "Beschriftung")},
    {TDrawStep::RedTriangle, "red_triangle", QT_TRANSLATE_NOOP("Steps", "rotes Dreieck")},
    {TDrawStep::GreenTriangle, "green_triangle", QT_TRANSLATE_NOOP("Steps", "gr\xC3\xBCnes Dreieck")},
    {TDrawStep::BlueTriangle, "blue_triangle", QT_TRANSLATE_NOOP("Steps", "blaues Dreieck")},
    {TDrawStep::Sphere, "sphere", QT_TRANSLATE_NOOP("Steps", "Kugel")},
    {TDrawStep::Cube, "cube", QT_TRANSLATE_NOOP("Steps", "W\xC3\xBCrfel")},
};

inline const TDrawStepRow& DrawStepRow(TDrawStep step)
{
    return DrawStepRows[static_cast<int>(step)];
}

// A step as the frame announced it: what, with which alpha, and whether GL blends it.
struct TAnnouncedStep
{
    TDrawStep Step;
    float Alpha;
    bool Blended;
};

// Tells a draw observer, if one is set, that the step's primitives follow with that alpha.
inline void AnnounceStep(TDrawStep step, float alpha)
{
    GLTools::AnnounceStep(static_cast<int>(step), alpha);
}
