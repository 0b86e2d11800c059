// The encoders of morventa-snapshot's animations: lossless WebP, GIF and H.264 in MP4, in memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class EncodingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit EncodingError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

enum class TAnimationFormat { WebP, Gif, Mp4 };

// Takes the frames of one looping animation in order, all of the first frame's size, and gives
// the whole file. Every method throws EncodingError with one line on failure.
class TAnimationEncoder
{
public:
    virtual ~TAnimationEncoder() = default;
    virtual void Add(const QImage& frame) = 0;
    virtual QByteArray Finish() = 0;
};

std::unique_ptr<TAnimationEncoder> MakeAnimationEncoder(TAnimationFormat format, int framesPerSecond);

// When frame number frame starts, in units of a second (1000 for milliseconds, 100 for GIF's
// centiseconds): the exact time rounded, so that durations that do not divide evenly alternate
// and never drift.
constexpr int FrameStart(int frame, int framesPerSecond, int unitsPerSecond)
{
    return static_cast<int>((static_cast<long long>(frame) * unitsPerSecond * 2 + framesPerSecond) / (2 * framesPerSecond));
}
