// The steps in which a frame is drawn, as a learner names them: a stable word and a German name.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

enum class TDrawStep { Axes, Title, Captions, RedTriangle, GreenTriangle, BlueTriangle, Sphere, Cube, RedPlane, GreenPlane, BluePlane };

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
    // The tilted rectangles of the planes example: each at its own depth, crossing the others.
    {TDrawStep::RedPlane, "red_plane", QT_TRANSLATE_NOOP("Steps", "rotes Rechteck"), false, false},
    {TDrawStep::GreenPlane, "green_plane", QT_TRANSLATE_NOOP("Steps", "gr\xC3\xBCnes Rechteck"), false, false},
    {TDrawStep::BluePlane, "blue_plane", QT_TRANSLATE_NOOP("Steps", "blaues Rechteck"), false, false},
};

inline const TDrawStepRow& DrawStepRow(TDrawStep step)
{
    return DrawStepRows[static_cast<int>(step)];
}

// The six directions a cube face can point. Seen from the eye, vorn points toward the viewer (+z of
// the eye's frame), rechts to +x, oben to +y; the others are their opposites.
enum class TFaceDirection { Front, Right, Top, Left, Bottom, Back };

struct TFaceDirectionRow
{
    TFaceDirection Direction;
    const char* Id;    // for other programs
    const char* Name;  // German, translated in the context "Steps"
    int Axis;          // 0, 1, 2 for x, y, z
    int Sign;          // +1 or -1
};

inline constexpr TFaceDirectionRow FaceDirectionRows[] = {
    {TFaceDirection::Front, "front", QT_TRANSLATE_NOOP("Steps", "vorn"), 2, 1},
    {TFaceDirection::Right, "right", QT_TRANSLATE_NOOP("Steps", "rechts"), 0, 1},
    {TFaceDirection::Top, "top", QT_TRANSLATE_NOOP("Steps", "oben"), 1, 1},
    {TFaceDirection::Left, "left", QT_TRANSLATE_NOOP("Steps", "links"), 0, -1},
    {TFaceDirection::Bottom, "bottom", QT_TRANSLATE_NOOP("Steps", "unten"), 1, -1},
    {TFaceDirection::Back, "back", QT_TRANSLATE_NOOP("Steps", "hinten"), 2, -1},
};

inline const TFaceDirectionRow& FaceDirectionRow(TFaceDirection direction)
{
    return FaceDirectionRows[static_cast<int>(direction)];
}

// The direction nearest to a vector: that of its largest component. Where components tie, the
// one first in the rows wins (z, then x, then y), so that a face seen edge-on is still named
// the same way on every run.
inline TFaceDirection NearestDirection(const float vector[3])
{
    const TFaceDirectionRow* nearest = &FaceDirectionRows[0];
    float largest = -1.0F;
    for (const TFaceDirectionRow& row : FaceDirectionRows) {
        const float component = vector[row.Axis] * static_cast<float>(row.Sign);
        if (component > largest) {
            largest = component;
            nearest = &row;
        }
    }
    return nearest->Direction;
}

// The cube's faces in the order the cube draws them (GLUT's), each with the direction its outward
// normal points in the cube's own frame. A fragment or step names a face by where the viewer sees
// it instead, which the view's rotation decides.
struct TCubeFaceRow
{
    int Number;           // from 1, in drawing order
    TFaceDirection Own;   // in the cube's own frame
};

inline constexpr TCubeFaceRow CubeFaceRows[] = {
    {1, TFaceDirection::Front}, {2, TFaceDirection::Right},  {3, TFaceDirection::Top},
    {4, TFaceDirection::Left},  {5, TFaceDirection::Bottom}, {6, TFaceDirection::Back},
};

// The face of that number, or null.
inline const TCubeFaceRow* CubeFaceRow(int number)
{
    for (const TCubeFaceRow& row : CubeFaceRows)
        if (row.Number == number)
            return &row;
    return nullptr;
}

// A step as a frame's list holds it, in short: what (for the cube, which face), with which alpha, and
// whether GL blends it.
struct TAnnouncedStep
{
    TDrawStep Step;
    float Alpha;
    bool Blended;
    int Face = -1;
    // For a cube face, where the viewer sees it; unknown outside a frame.
    std::optional<TFaceDirection> Seen{};
};
