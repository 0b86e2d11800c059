// The command line of morventa-snapshot and the view state it describes.
#pragma once

#include "Frame.h"
#include "Offscreen.h"
#include "ViewState.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

struct TSnapshotOptions
{
    QString Output;
    QString Example = QStringLiteral("none");
    std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
    QString Motion = QStringLiteral("none");
    float Angle = 0.0F;
    QString Projection = QStringLiteral("perspective");
    QString View = QStringLiteral("front");
    bool Axes = false;
    QSize Size{800, 600};  // the client area in pixels
    double Scale = 1.0;    // device pixels per pixel, as on a scaled screen
    bool Help = false;

    // The picture's size in device pixels.
    QSize PixelSize() const;
};

// Parses the arguments after the program name. On a bad argument returns nothing and sets
// error to one line that names it.
std::optional<TSnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error);

// Sets the view as the controls would: the example as its menu item, the motion and the
// viewpoint as their radio items, then the angle. Expects the camera start values in state.
void ApplySnapshotOptions(const TSnapshotOptions& options, TViewState& state);
TSpinValues SnapshotSpinValues(const TSnapshotOptions& options);

// The one way a snapshot is made: a fresh view state set from the options, one frame drawn.
// Expects a renderer of options.PixelSize() and options.Scale.
QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotOptions& options);

QString SnapshotUsage();
