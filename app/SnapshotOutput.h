// Where morventa-snapshot's pictures go: one PNG, a labelled sheet, an animation or numbered frames.
#pragma once

#include "SnapshotOptions.h"

#include <QImage>
#include <QString>

#include <memory>
#include <stdexcept>

class OutputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Takes the rendered states in order. Nothing is left at the target unless Finish succeeds:
// files are written aside and renamed. Every method throws OutputError with one line on failure.
class TPictureSink
{
public:
    virtual ~TPictureSink() = default;
    virtual void Add(const QImage& picture, const QString& label) = 0;
    virtual void Finish() = 0;
};

// The sink the options ask for, for that many states; it opens its target at once, so that an
// unwritable one is refused before anything is rendered.
std::unique_ptr<TPictureSink> MakePictureSink(const TSnapshotOptions& options, int stateCount);
