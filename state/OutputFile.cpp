// Writing a user's file so that a failed or stopped run leaves what was there before.
#include "OutputFile.h"

#include "Language.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <climits>
#include <csignal>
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

QByteArray PngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "kann das Bild nicht kodieren: %1")).arg(writer.errorString()).toStdString());
    return bytes;
}
