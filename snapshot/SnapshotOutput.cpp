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

// The signal that asked the run to stop, or 0. The handler only notes it; the run stops at the next
// state or write, and the destructors then remove everything it made.
volatile std::sig_atomic_t stopSignal = 0;

} // namespace

QString ErrorLine(const char* text)
{
    return Translated("Errors", text);
}

TInterrupted::TInterrupted(int signal) : OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "abgebrochen; nichts wurde geschrieben"))), Signal(signal) {}

[[noreturn]] void FailWith(const QString& what, int error)
{
    if (stopSignal != 0)
        throw TInterrupted(stopSignal);
    throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "kann %1 nicht schreiben: %2")).arg(what, QString::fromLocal8Bit(std::strerror(error)))
                          .toStdString());
}

QByteArray HiddenBeside(const QString& path)
{
    // Cleaned, so that "folder/" and "." have a name and a folder to stand in.
    const QFileInfo target(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    return QFile::encodeName(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
}

QString FollowLinks(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int step = 0; step < 40; ++step) {
        const QByteArray name = QFile::encodeName(current);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length >= target.size())
            return current;
        target.truncate(length);
        const QString pointed = QFile::decodeName(target);
        current = QDir::cleanPath(QDir::isAbsolutePath(pointed) ? pointed : QFileInfo(current).dir().filePath(pointed));
    }
    return current;
}

mode_t OutputMode(const QString& target, TOutputKind kind)
{
    // Only a file replaces a file, and a folder a folder: a lesson's folder staged beside its
    // package takes nothing from the package.
    const bool folder = kind == TOutputKind::Folder;
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISDIR(existing.st_mode) == folder)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (folder ? 0777 : 0666) & ~mask;
}

QString MakeHiddenFolder(const QString& target, const QString& shown)
{
    QByteArray hidden = HiddenBeside(target);
    if (::mkdtemp(hidden.data()) == nullptr)
        FailWith(shown, errno);
    // mkdtemp makes it private; it becomes the folder it replaces, or one as mkdir makes them.
    ::chmod(hidden.constData(), OutputMode(target, TOutputKind::Folder));
    return QFile::decodeName(hidden);
}

namespace {

extern "C" void NoteStopSignal(int signal)
{
    stopSignal = signal;
}

// Writes all bytes, or fails with the system's reason.
void WriteAll(int descriptor, const QByteArray& bytes, const QString& what)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR && stopSignal == 0)
                continue;
            FailWith(what, errno);
        }
        done += written;
    }
}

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

} // namespace

TOutputFile::TOutputFile(const QString& path) : path_(path)
{
    if (path == QLatin1String("-")) {
        // Pictures are not written into a terminal, as compressors refuse to.
        if (::isatty(STDOUT_FILENO) != 0)
            throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "schreibt kein Bild in ein Terminal; die Standardausgabe in eine Datei oder eine Pipe umleiten")));
        descriptor_ = STDOUT_FILENO;
        shown_ = ErrorLine(QT_TRANSLATE_NOOP("Errors", "die Standardausgabe"));
        return;
    }
    shown_ = path;
    // A special file is written in place under the name given: /dev/stdout and /proc/self/fd/N
    // are links to "pipe:[…]" and the like, which name nothing that a path could follow.
    const QByteArray given = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::stat(given.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        FailWith(shown_, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        do
            descriptor_ = ::open(given.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        while (descriptor_ < 0 && errno == EINTR && stopSignal == 0);
        if (descriptor_ < 0)
            FailWith(shown_, errno);
        direct_ = true;
        // Every format of a file output is binary, which a terminal would show as garbage.
        if (::isatty(descriptor_) != 0) {
            ::close(descriptor_);
            throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "schreibt kein Bild in ein Terminal (%1); in eine Datei oder eine Pipe umleiten"))
                                  .arg(shown_)
                                  .toStdString());
        }
        return;
    }
    path_ = FollowLinks(path);
    const QByteArray name = QFile::encodeName(path_);
    QByteArray hidden = HiddenBeside(path_);
    descriptor_ = ::mkostemp(hidden.data(), O_CLOEXEC);
    if (descriptor_ < 0)
        FailWith(shown_, errno);
    hidden_ = hidden;
    ::fchmod(descriptor_, OutputMode(path_, TOutputKind::File));
}

TOutputFile::~TOutputFile()
{
    if (!hidden_.isEmpty()) {
        ::close(descriptor_);
        ::unlink(hidden_.constData());
    } else if (direct_) {
        ::close(descriptor_);
    }
}

void TOutputFile::Commit(const QByteArray& bytes)
{
    WriteAll(descriptor_, bytes, shown_);
    if (hidden_.isEmpty())
        return;
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(hidden_.constData());
        hidden_.clear();
        FailWith(shown_, error);
    }
    if (::rename(hidden_.constData(), QFile::encodeName(path_).constData()) != 0) {
        const int error = errno;
        ::unlink(hidden_.constData());
        hidden_.clear();
        FailWith(shown_, error);
    }
    hidden_.clear();
}

namespace {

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

void StopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked write returns, and the run stops
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    // A closed pipe is a write error with its reason, not a silent death.
    ::signal(SIGPIPE, SIG_IGN);
}

void StopIfSignalled()
{
    if (stopSignal != 0)
        throw TInterrupted(stopSignal);
}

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
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == TStillFormat::Jpeg ? "jpeg" : "png");
    if (format == TStillFormat::Jpeg)
        writer.setQuality(95);
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "kann das Bild nicht kodieren: %1")).arg(writer.errorString()).toStdString());
    return bytes;
}

void WriteNewFile(const QString& path, const QByteArray& bytes, const QString& what)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        FailWith(what, errno);
    try {
        WriteAll(descriptor, bytes, what);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    if (::close(descriptor) != 0)
        FailWith(what, errno);
}
