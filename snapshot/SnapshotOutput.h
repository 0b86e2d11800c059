// Where morventa-snapshot's pictures go: one PNG, a labelled sheet, an animation or numbered frames.
#pragma once

#include "AnimationEncoders.h"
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

// A stop asked for by a signal (Ctrl+C, SIGTERM, SIGHUP); everything the run made is gone.
class TInterrupted : public OutputError
{
public:
    explicit TInterrupted(int signal) : OutputError("stopped; nothing was written"), Signal(signal) {}
    int Signal;
};

// Throws the stop if a signal came, else OutputError "cannot write WHAT: the system's reason".
[[noreturn]] void FailWith(const QString& what, int error);
// A hidden name beside path, in the same folder, for mkstemp and mkdtemp.
QByteArray HiddenBeside(const QString& path);

// A picture in that format's bytes; throws OutputError when it cannot be encoded.
QByteArray EncodedPicture(const QImage& picture, TStillFormat format);
// Writes a file that must not exist yet, whole; failures are told as "cannot write WHAT: reason".
void WriteNewFile(const QString& path, const QByteArray& bytes, const QString& what);

// Ctrl+C, SIGTERM and SIGHUP stop the run at its next state or write instead of ending the
// process where it stands, so that no partial file stays; SIGPIPE becomes a write error.
void StopOnSignals();
// Throws TInterrupted once such a signal has come.
void StopIfSignalled();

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
