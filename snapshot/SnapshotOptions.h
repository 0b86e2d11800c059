// The command line of morventa-snapshot and the states it describes.
#pragma once

#include "AnimationEncoders.h"
#include "BlendSetup.h"
#include "DrawSteps.h"
#include "Language.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One parameter run over a range (angle, value1 to value3) or a list of words (example, motion,
// projection, view) while the other options stay fixed.
struct TVariation
{
    QString Name;
    std::int64_t From = 0, To = 0, Step = 0;  // a range from From up to To
    QStringList Words;                         // a list; empty for a range
};

// What is drawn: the view as the controls would set it, and the picture's size.
struct TSnapshotView
{
    QString Example = QStringLiteral("none");
    std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
    QString Motion = QStringLiteral("none");
    float Angle = 0.0F;
    QString Projection = QStringLiteral("perspective");
    QString View = QStringLiteral("front");
    bool Axes = false;
    bool Text = true;      // the title and the captions
    int DrawnSteps = -1;   // the frame after its first so many drawing steps; -1 for all of them
    QSize Size{800, 600};  // the client area in pixels
    double Scale = 1.0;    // device pixels per pixel, as on a scaled screen
    double Magnify = 1.0;  // the bodies magnified by narrowing the projection, as the window's + key does
    TBlendSetup Blend;     // how the blended steps blend
    bool EquationAlphaGiven = false;
    QString OitWord;  // as --oit or --vary oit gave it, for a sheet's label; empty for none  // --equation gave alpha an equation of its own, which --vary equation keeps

    // The picture's size in device pixels.
    QSize PixelSize() const;
};

// What the run does with the views: which states, and where their pictures go.
struct TSnapshotRun
{
    QString Output;  // the picture, or the sheet with --sheet; "-" for standard output
    std::vector<TVariation> Vary;       // none, one, or two for a grid: the first across, the second down
    std::optional<int> SheetColumns;    // the states as a sheet of this many columns, into Output
    QString SheetTitle;                 // a heading above the sheet
    bool Crop = false;                  // every picture cut to what any of them draws, plus a margin
    QString AnimationFile;     // the states as a looping animated WebP
    QString FramesDirectory;   // the states as frame-0000.png ...
    int FramesPerSecond = 10;  // of the animation: the program's timer rate
    TLanguage Language = TLanguage::German;  // of the scene's text and the sheet's labels
    std::optional<QPoint> Pixel;             // print this picture pixel's history instead of a picture
    std::vector<TAnnouncedStep> FrameSteps;  // for --vary step: the view's steps, once the frame has told them
    bool Json = false;                       // the history as JSON, or with ErrorMap the error's figures
    QString ErrorMap;                        // the difference from the exact answer as a picture
    QString StepsFile;                       // the frame's list of steps as JSON instead of a picture
    QString LessonDirectory;                 // a lesson's folder, written whole
    QString ScormFile;                       // the lesson as a SCORM 1.2 package
    std::uint32_t Seed = 1;                  // chooses the lesson's exercises, 0 to 2^32 - 1
    bool Help = false;
    bool Version = false;
};

struct TSnapshotOptions
{
    TSnapshotView View;
    TSnapshotRun Run;
};

// The formats of a single picture or a sheet, chosen by the file name's extension.
enum class TStillFormat { Png, Jpeg, WebP };
// The format for a file name: PNG without an extension and for "-"; nothing for an extension
// that the tool cannot write.
std::optional<TStillFormat> StillFormatOf(const QString& path);
// The format of an animation by its name: .webp, .gif or .mp4; WebP without an extension and for
// "-"; nothing for an extension that the tool cannot write.
std::optional<TAnimationFormat> AnimationFormatOf(const QString& path);

// At most this many states in one run, so that a typo cannot render a million frames.
constexpr int MaximumStates = 360;
// A frame has at most this many drawing steps: axes, title, captions, the sphere and the cube's
// six faces, each its own step.
constexpr int MaximumSteps = 10;

// Parses the arguments after the program name. On a bad argument returns nothing and sets
// error to one line that names it.
std::optional<TSnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error);

// One state to render, and what a sheet writes about it in German: under its cell for one
// --vary, or above its column and beside its row for two.
struct TSnapshotState
{
    TSnapshotView View;
    QString Label;
    QString ColumnHeading;
    QString RowHeading;
};

// Whether the run goes over the drawing steps of its view (--vary step).
bool VariesSteps(const TSnapshotRun& run);

// The states of a run in order: the options themselves without --vary, else one for each value.
std::vector<TSnapshotState> SnapshotStates(const TSnapshotOptions& options);

// The usage text in that language.
QString SnapshotUsage(TLanguage language);

struct TSheetLayout;
// The sheet of a run with --sheet, for cells of that size in device pixels.
TSheetLayout SnapshotSheetLayout(const TSnapshotOptions& options, QSize cell);
