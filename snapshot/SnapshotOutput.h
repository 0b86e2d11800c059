// Where morventa-snapshot's pictures go: one PNG, a labelled sheet, an animation or numbered frames.
#pragma once

#include "AnimationEncoders.h"
#include "OutputFile.h"
#include "SnapshotOptions.h"

#include <QImage>
#include <QString>

#include <memory>

// A picture in that format's bytes; throws OutputError when it cannot be encoded.
QByteArray EncodedPicture(const QImage& picture, TStillFormat format);

// Takes the rendered states in order. Nothing is left at the target unless Finish succeeds: files
// and frame folders are written aside and renamed; devices, pipes and standard output are written
// directly and never replaced. Every method throws OutputError with one line on failure.
class TPictureSink
{
public:
    virtual ~TPictureSink() = default;
    virtual void Add(const QImage& picture, const TSnapshotState& state) = 0;
    virtual void Finish() = 0;
};

// The sink the options ask for; it opens its target at once, so that an unwritable one is refused
// before anything is rendered. Its pictures all have the size of the first.
std::unique_ptr<TPictureSink> MakePictureSink(const TSnapshotOptions& options);
