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
    bool Sided;        // a closed body drawn in one part: its fragments name the side they lie on
    // Drawn in the scene's plane z = 0, as all of 9.1's and 9.2's triangles are: its fragments and
    // those of any other such step lie equally deep, whatever the depth buffer's rounding says, and
    // back to front keeps their drawing order.
    bool InScenePlane;
};

inline constexpr TDrawStepRow DrawStepRows[] = {
    {TDrawStep::Axes, "axes", QT_TRANSLATE_NOOP("Steps", "Achsen"), false, false},
    {TDrawStep::Title, "title", QT_TRANSLATE_NOOP("Steps", "Titel"), false, false},
    {TDrawStep::Captions, "captions", QT_TRANSLATE_NOOP("Steps", "Beschriftung"), false, false},
    {TDrawStep::RedTriangle, "red_triangle", QT_TRANSLATE_NOOP("Steps", "rotes Dreieck"), false, true},
    {TDrawStep::GreenTriangle, "green_triangle", QT_TRANSLATE_NOOP("Steps", "gr\xC3\xBCnes Dreieck"), false, true},
    {TDrawStep::BlueTriangle, "blue_triangle", QT_TRANSLATE_NOOP("Steps", "blaues Dreieck"), false, true},
    {TDrawStep::Sphere, "sphere", QT_TRANSLATE_NOOP("Steps", "Kugel"), true, false},
    // The cube names its faces instead, each drawn as a part of its own.
    {TDrawStep::Cube, "cube", QT_TRANSLATE_NOOP("Steps", "W\xC3\xBCrfel"), false, false},
};

inline const TDrawStepRow& DrawStepRow(TDrawStep step)
{
    return DrawStepRows[static_cast<int>(step)];
}

// The cube's faces in the order the cube draws them (GLUT's), named in the cube's own frame.
struct TCubeFaceRow
{
    int Number;        // from 1, in drawing order
    const char* Id;    // for other programs
    const char* Name;  // German, translated in the context "Steps"
};

inline constexpr TCubeFaceRow CubeFaceRows[] = {
    {1, "front", QT_TRANSLATE_NOOP("Steps", "vorn")},   {2, "right", QT_TRANSLATE_NOOP("Steps", "rechts")},
    {3, "top", QT_TRANSLATE_NOOP("Steps", "oben")},     {4, "left", QT_TRANSLATE_NOOP("Steps", "links")},
    {5, "bottom", QT_TRANSLATE_NOOP("Steps", "unten")}, {6, "back", QT_TRANSLATE_NOOP("Steps", "hinten")},
};

// The face of that number, or null.
inline const TCubeFaceRow* CubeFaceRow(int number)
{
    for (const TCubeFaceRow& row : CubeFaceRows)
        if (row.Number == number)
            return &row;
    return nullptr;
}

// A step as the frame announced it: what (for the cube, which face), with which alpha, and
// whether GL blends it.
struct TAnnouncedStep
{
    TDrawStep Step;
    float Alpha;
    bool Blended;
    int Face = -1;
};

// Tells a draw observer, if one is set, that the step's primitives follow with that alpha.
inline void AnnounceStep(TDrawStep step, float alpha)
{
    GLTools::AnnounceStep(static_cast<int>(step), alpha);
}
