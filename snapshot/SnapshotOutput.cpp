// The four destinations of morventa-snapshot. They differ only in where the pictures go.
#include "SnapshotOutput.h"

#include "SheetLayout.h"

#include "Choices.h"
#include "Language.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include <webp/encode.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name of frame number index in a --frames directory, and whether a name is one.
QString FrameFileName(int index)
{
    return QStringLiteral("frame-%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

bool IsFrameFileName(const QString& name)
{
    static const QRegularExpression frame(QStringLiteral("^frame-[0-9]{4,}\\.png$"));
    return frame.match(name).hasMatch();
}

class TPictureFile : public TPictureSink
{
public:
    explicit TPictureFile(const QString& path) : file_(path), format_(StillFormatOf(path).value_or(TStillFormat::Png)) {}
    void Add(const QImage& picture, const TSnapshotState& /*state*/) override { bytes_ = EncodedPicture(picture, format_); }
    void Finish() override { file_.Commit(bytes_); }

private:
    TOutputFile file_;
    TStillFormat format_;
    QByteArray bytes_;
};

// Draws text centred in place in the program's control font of that size; a text wider than its
// place is wrapped at its blanks and drawn smaller until it fits, rather than cut at the edges.
void DrawFittedText(QPainter& painter, const QRect& place, int pixels, const QString& text, bool bold = false)
{
    QFont font = ControlFont(pixels);
    font.setBold(bold);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const auto fits = [&] {
        const QRect needed = QFontMetrics(font).boundingRect(place, flags, text);
        return needed.width() <= place.width() - 2 && needed.height() <= place.height();
    };
    while (font.pixelSize() > 4 && !fits())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(place, flags, text);
}

// The states in a grid in reading order, each labelled underneath in the program's control font,
// or for two varied parameters with column and row headings; a title above all when given.
// A sheet is a document: its colours are fixed, the form's face as a light desktop shows it and
// black text, whatever the desktop's theme.
class TSheet : public TPictureSink
{
public:
    TSheet(const QString& path, const TSnapshotOptions& options)
        : file_(path), format_(StillFormatOf(path).value_or(TStillFormat::Png)), options_(options)
    {
    }
    void Add(const QImage& picture, const TSnapshotState& state) override
    {
        // The cells take the pictures' size, which a crop decides.
        if (next_ == 0) {
            layout_ = SnapshotSheetLayout(options_, picture.size());
            sheet_ = QImage(layout_.Size(), QImage::Format_RGB32);
            sheet_.fill(SheetFaceColour);
            if (!options_.Run.SheetTitle.isEmpty()) {
                QPainter painter(&sheet_);
                DrawFittedText(painter, layout_.TitleRect(), layout_.TitlePixels, options_.Run.SheetTitle, true);
            }
        }
        QPainter painter(&sheet_);
        painter.drawImage(layout_.CellRect(next_).topLeft(), picture);
        const int column = next_ % layout_.Columns;
        const int row = next_ / layout_.Columns;
        if (layout_.LabelHeight > 0)
            DrawFittedText(painter, layout_.LabelRect(next_), layout_.LabelPixels, state.Label);
        if (layout_.HeadingHeight > 0 && row == 0)
            DrawFittedText(painter, layout_.ColumnHeadingRect(column), layout_.LabelPixels, state.ColumnHeading);
        if (layout_.RowHeadingWidth > 0 && column == 0)
            DrawFittedText(painter, layout_.RowHeadingRect(row), layout_.LabelPixels, state.RowHeading);
        ++next_;
    }
    void Finish() override { file_.Commit(EncodedPicture(sheet_, format_)); }

private:
    TOutputFile file_;
    TStillFormat format_;
    TSnapshotOptions options_;
    TSheetLayout layout_;
    QImage sheet_;
    int next_ = 0;
};

// A looping animation in the format of its name's extension, encoded in memory and written once.
class TAnimation : public TPictureSink
{
public:
    TAnimation(const QString& path, const TSnapshotOptions& options)
        : file_(path),
          encoder_(MakeAnimationEncoder(AnimationFormatOf(path).value_or(TAnimationFormat::WebP), options.Run.FramesPerSecond))
    {
    }
    void Add(const QImage& picture, const TSnapshotState& /*state*/) override
    {
        try {
            encoder_->Add(picture);
        } catch (const EncodingError& failure) {
            throw OutputError(failure.what());
        }
    }
    void Finish() override
    {
        QByteArray bytes;
        try {
            bytes = encoder_->Finish();
        } catch (const EncodingError& failure) {
            throw OutputError(failure.what());
        }
        file_.Commit(bytes);
    }

private:
    TOutputFile file_;
    std::unique_ptr<TAnimationEncoder> encoder_;
};

// Numbered PNGs in a folder. They are written into a hidden folder beside the target and put in
// place only when all are written: a failed or stopped run leaves the earlier sequence as it was.
class TFrames : public TPictureSink
{
public:
    explicit TFrames(const QString& directory) : shown_(directory), target_(FollowLinks(directory))
    {
        const QFileInfo target(target_);
        if (target.exists() && !target.isDir())
            FailWith(shown_, ENOTDIR);
        if (target.exists()) {
            const QStringList entries = QDir(target_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& entry : entries)
                if (!IsFrameFileName(entry))
                    throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "schreibt keine Einzelbilder in %1: dort liegt %2, kein Einzelbild einer fr\u00fcheren Folge"))
                                          .arg(shown_, entry)
                                          .toStdString());
        }
        // A missing folder above is refused, as every other output refuses it: a typo in a
        // name must not leave folders behind.
        hidden_ = MakeHiddenFolder(target_, shown_);
    }
    ~TFrames() override
    {
        if (!hidden_.isEmpty())
            RemoveFolder(hidden_);
    }
    TFrames(const TFrames&) = delete;
    TFrames& operator=(const TFrames&) = delete;

    void Add(const QImage& picture, const TSnapshotState& /*state*/) override
    {
        WriteNewFile(QDir(hidden_).filePath(FrameFileName(written_++)), EncodedPicture(picture, TStillFormat::Png), shown_);
    }
    void Finish() override
    {
        const QByteArray hidden = QFile::encodeName(hidden_);
        const QByteArray target = QFile::encodeName(target_);
        if (!QFileInfo::exists(target_)) {
            if (::rename(hidden.constData(), target.constData()) != 0)
                FailWith(shown_, errno);
        } else if (::renameat2(AT_FDCWD, hidden.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
            // The new sequence and the earlier one changed places in one step; the earlier one,
            // now in the hidden folder, goes with it.
            RemoveFolder(hidden_);
        } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
            ReplaceInTwoSteps(hidden, target);
            RemoveFolder(hidden_);
        } else {
            FailWith(shown_, errno);
        }
        hidden_.clear();
    }

private:
    // Where the file system cannot exchange two folders (NFS, some FUSE mounts): the earlier
    // sequence steps aside under a hidden name, the new one takes its place, and only then is the
    // earlier one removed. At every moment one of the two sequences is complete at the target or
    // beside it; a failure puts the earlier one back. Afterwards the hidden folder holds the
    // earlier sequence.
    void ReplaceInTwoSteps(const QByteArray& hidden, const QByteArray& target)
    {
        // An empty hidden folder that the earlier one may replace in one rename.
        QByteArray aside = HiddenBeside(target_);
        if (::mkdtemp(aside.data()) == nullptr)
            FailWith(shown_, errno);
        if (::rename(target.constData(), aside.constData()) != 0) {
            const int error = errno;
            ::rmdir(aside.constData());
            FailWith(shown_, error);
        }
        if (::rename(hidden.constData(), target.constData()) != 0) {
            const int error = errno;
            ::rename(aside.constData(), target.constData());
            FailWith(shown_, error);
        }
        hidden_ = QFile::decodeName(aside);
    }

    // A folder of frames: its files, then itself.
    static void RemoveFolder(const QString& folder)
    {
        const QDir files(folder);
        for (const QString& entry : files.entryList(QDir::Files | QDir::Hidden))
            ::unlink(QFile::encodeName(files.filePath(entry)).constData());
        ::rmdir(QFile::encodeName(folder).constData());
    }

    QString shown_;            // the folder as the user named it
    QString target_;           // the folder itself, at the end of any symbolic links
    QString hidden_;           // the folder being filled, until it is put in place
    int written_ = 0;
};

} // namespace

std::unique_ptr<TPictureSink> MakePictureSink(const TSnapshotOptions& options)
{
    if (!options.Run.AnimationFile.isEmpty())
        return std::make_unique<TAnimation>(options.Run.AnimationFile, options);
    if (!options.Run.FramesDirectory.isEmpty())
        return std::make_unique<TFrames>(options.Run.FramesDirectory);
    if (options.Run.SheetColumns)
        return std::make_unique<TSheet>(options.Run.Output, options);
    return std::make_unique<TPictureFile>(options.Run.Output);
}

QByteArray EncodedPicture(const QImage& picture, TStillFormat format)
{
    QByteArray bytes;
    if (format == TStillFormat::WebP) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        uint8_t* encoded = nullptr;
        const size_t size = WebPEncodeLosslessRGB(rgb.constBits(), rgb.width(), rgb.height(),
                                                  static_cast<int>(rgb.bytesPerLine()), &encoded);
        if (size == 0)
            throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "libwebp kann das Bild nicht kodieren")));
        bytes = QByteArray(reinterpret_cast<const char*>(encoded), static_cast<qsizetype>(size));
        WebPFree(encoded);
        return bytes;
    }
    if (format == TStillFormat::Png)
        return PngBytes(picture);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "kann das Bild nicht kodieren: %1")).arg(writer.errorString()).toStdString());
    return bytes;
}
