// Writing a user's file safely: aside and renamed into place, a device or a pipe written
// directly, a symbolic link kept; shared by morventa-snapshot's outputs and the window's saving.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

#include <sys/types.h>

class OutputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// An error line's text in the installed language; the source texts are German, in the context
// "Errors". A system's reason inside it stays as the C library gives it.
QString ErrorLine(const char* text);

// A stop asked for by a signal (Ctrl+C, SIGTERM, SIGHUP); everything the run made is gone.
class TInterrupted : public OutputError
{
public:
    explicit TInterrupted(int signal);
    int Signal;
};

// Throws the stop if a signal came, else OutputError "cannot write WHAT: the system's reason".
[[noreturn]] void FailWith(const QString& what, int error);
// A hidden name beside path, in the same folder, for mkstemp and mkdtemp.
QByteArray HiddenBeside(const QString& path);
// The file or folder that path names in the end, through any symbolic links, so that a link stays
// a link and what it points to is replaced: an absolute path without "." or ".." parts or a closing
// "/". A dangling link gives the name it points to; a loop gives up after 40 steps, as the system
// does, and the write then fails with ELOOP.
QString FollowLinks(const QString& path);
// The mode an output gets: that of the file or folder of its kind that it replaces, or what the
// umask allows a new one (0666 a file, 0777 a folder).
enum class TOutputKind { File, Folder };
mode_t OutputMode(const QString& target, TOutputKind kind);
// A folder made beside target (found already through its links) with a hidden name and the mode
// OutputMode gives it, to be filled and renamed over target; fails as "cannot write SHOWN: reason".
QString MakeHiddenFolder(const QString& target, const QString& shown);

// One output file. "-" is standard output; a special file (a device, a pipe, /dev/stdout) is written
// in place under the name given and never replaced, a terminal refused; anything else is written into a hidden file beside it, with the mode OutputMode
// gives, and renamed over it only when complete, so that a failed or stopped run leaves what was
// there before. A symbolic link stays a link, and what it points to is replaced. It opens its
// target at once, so that an unwritable one is refused before any work.
class TOutputFile
{
public:
    explicit TOutputFile(const QString& path);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Writes the whole file and puts it in place.
    void Commit(const QByteArray& bytes);

private:
    QString path_;  // the file itself, at the end of any symbolic links
    QString shown_;
    int descriptor_ = -1;
    bool direct_ = false;
    QByteArray hidden_;  // the file being written, until it is renamed into place
};

// Writes a file that must not exist yet, whole; failures are told as "cannot write WHAT: reason".
void WriteNewFile(const QString& path, const QByteArray& bytes, const QString& what);

// Ctrl+C, SIGTERM and SIGHUP stop the run at its next state or write instead of ending the
// process where it stands, so that no partial file stays; SIGPIPE becomes a write error.
void StopOnSignals();
// Throws TInterrupted once such a signal has come.
void StopIfSignalled();

// A picture as PNG bytes, as every PNG of both programs is encoded; throws OutputError when it
// cannot be encoded.
QByteArray PngBytes(const QImage& picture);
