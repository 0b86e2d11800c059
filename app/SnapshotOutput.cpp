// The four destinations of morventa-snapshot. They differ only in where the pictures go.
#include "SnapshotOutput.h"

#include "SheetLayout.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>

#include <webp/encode.h>
#include <webp/mux.h>

#include <vector>

namespace {

// The name of frame number index in a --frames directory.
QString FrameFileName(int index)
{
    return QStringLiteral("frame-%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

// A file written aside and renamed into place by Commit; dropped unless committed.
class TSafeFile
{
public:
    explicit TSafeFile(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly))
            Fail(file_.errorString());
    }
    void WritePng(const QImage& picture)
    {
        QImageWriter writer(&file_, "png");
        if (!writer.write(picture))
            Fail(writer.errorString());
    }
    void WriteBytes(const char* bytes, qint64 size)
    {
        if (file_.write(bytes, size) != size)
            Fail(file_.errorString());
    }
    void Commit()
    {
        if (!file_.commit())
            Fail(file_.errorString());
    }

private:
    [[noreturn]] void Fail(const QString& why) const
    {
        throw OutputError(QStringLiteral("cannot write %1: %2").arg(file_.fileName(), why).toStdString());
    }

    QSaveFile file_;
};

class TPictureFile : public TPictureSink
{
public:
    explicit TPictureFile(const QString& path) : file_(path) {}
    void Add(const QImage& picture, const QString& /*label*/) override { file_.WritePng(picture); }
    void Finish() override { file_.Commit(); }

private:
    TSafeFile file_;
};

// The states in a grid in reading order, each labelled underneath in the program's control font,
// on the form's colour.
class TSheet : public TPictureSink
{
public:
    TSheet(const QString& path, const TSnapshotOptions& options, int stateCount)
        : file_(path), layout_(SheetLayout(options.SheetColumns, stateCount, options.PixelSize(), options.Scale)),
          sheet_(layout_.Size(), QImage::Format_RGB32)
    {
        sheet_.fill(QGuiApplication::palette().color(QPalette::Window));
    }
    void Add(const QImage& picture, const QString& label) override
    {
        QPainter painter(&sheet_);
        painter.drawImage(layout_.CellRect(next_).topLeft(), picture);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(layout_.LabelPixels);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(layout_.LabelRect(next_), Qt::AlignCenter, label);
        ++next_;
    }
    void Finish() override
    {
        file_.WritePng(sheet_);
        file_.Commit();
    }

private:
    TSafeFile file_;
    TSheetLayout layout_;
    QImage sheet_;
    int next_ = 0;
};

// A looping animated WebP, lossless, so that every blended colour stays exact.
class TAnimation : public TPictureSink
{
public:
    TAnimation(const QString& path, const TSnapshotOptions& options) : file_(path)
    {
        WebPAnimEncoderOptions animation;
        if (!WebPAnimEncoderOptionsInit(&animation) || !WebPConfigInit(&config_))
            throw OutputError("libwebp does not match the version it was built against");
        animation.anim_params.loop_count = 0;  // for ever
        animation.allow_mixed = 0;
        config_.lossless = 1;
        config_.exact = 1;
        config_.quality = 50;  // for lossless: the effort spent on a smaller file
        config_.method = 4;
        const QSize size = options.PixelSize();
        encoder_ = WebPAnimEncoderNew(size.width(), size.height(), &animation);
        if (encoder_ == nullptr)
            throw OutputError("libwebp cannot start an animation of that size");
        frameMilliseconds_ = 1000 / options.FramesPerSecond;
    }
    ~TAnimation() override { WebPAnimEncoderDelete(encoder_); }
    TAnimation(const TAnimation&) = delete;
    TAnimation& operator=(const TAnimation&) = delete;

    void Add(const QImage& picture, const QString& /*label*/) override
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        WebPPicture frame;
        if (!WebPPictureInit(&frame))
            throw OutputError("libwebp does not match the version it was built against");
        frame.use_argb = 1;
        frame.width = rgb.width();
        frame.height = rgb.height();
        const bool added = WebPPictureImportRGB(&frame, rgb.constBits(), static_cast<int>(rgb.bytesPerLine())) &&
                           WebPAnimEncoderAdd(encoder_, &frame, timestamp_, &config_);
        WebPPictureFree(&frame);
        if (!added)
            throw OutputError(std::string("libwebp cannot add a frame: ") + WebPAnimEncoderGetError(encoder_));
        timestamp_ += frameMilliseconds_;
    }
    void Finish() override
    {
        WebPData data;
        WebPDataInit(&data);
        // The closing call gives the last frame its duration.
        if (!WebPAnimEncoderAdd(encoder_, nullptr, timestamp_, nullptr) || !WebPAnimEncoderAssemble(encoder_, &data))
            throw OutputError(std::string("libwebp cannot finish the animation: ") + WebPAnimEncoderGetError(encoder_));
        try {
            file_.WriteBytes(reinterpret_cast<const char*>(data.bytes), static_cast<qint64>(data.size));
            file_.Commit();
        } catch (...) {
            WebPDataClear(&data);
            throw;
        }
        WebPDataClear(&data);
    }

private:
    TSafeFile file_;
    WebPConfig config_{};
    WebPAnimEncoder* encoder_ = nullptr;
    int timestamp_ = 0;
    int frameMilliseconds_ = 100;
};

// Numbered PNGs in a directory; the frames of a run that does not finish are removed again.
class TFrames : public TPictureSink
{
public:
    explicit TFrames(const QString& directory) : directory_(directory), made_(!QDir(directory).exists())
    {
        if (!QDir().mkpath(directory))
            throw OutputError(QStringLiteral("cannot make the directory %1").arg(directory).toStdString());
        // Refused at once when the directory takes no files.
        TSafeFile probe(directory_.filePath(FrameFileName(0)));
    }
    ~TFrames() override
    {
        if (finished_)
            return;
        for (const QString& written : written_)
            QFile::remove(written);
        if (made_)
            QDir().rmdir(directory_.path());
    }
    void Add(const QImage& picture, const QString& /*label*/) override
    {
        const QString path = directory_.filePath(FrameFileName(static_cast<int>(written_.size())));
        TSafeFile file(path);
        file.WritePng(picture);
        file.Commit();
        written_.push_back(path);
    }
    void Finish() override { finished_ = true; }

private:
    QDir directory_;
    bool made_;  // by this run, so that a run that does not finish removes it again
    std::vector<QString> written_;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<TPictureSink> MakePictureSink(const TSnapshotOptions& options, int stateCount)
{
    if (!options.AnimationFile.isEmpty())
        return std::make_unique<TAnimation>(options.AnimationFile, options);
    if (!options.FramesDirectory.isEmpty())
        return std::make_unique<TFrames>(options.FramesDirectory);
    if (options.SheetColumns > 0)
        return std::make_unique<TSheet>(options.Output, options, stateCount);
    return std::make_unique<TPictureFile>(options.Output);
}
