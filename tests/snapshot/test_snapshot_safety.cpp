// morventa-snapshot never destroys a file: devices, pipes and standard output are written and
// kept, a failed or stopped run leaves what was there, and the format follows the file's name.
#include "PictureDiff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <webp/decode.h>
#include <webp/demux.h>

#include <csignal>
#include <map>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QStringList Small{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--size", "160x120"};

struct ToolRun
{
    int ExitCode;
    QString Errors;
    QByteArray Output;
};

// The tool as a process in folder; fileSizeLimit > 0 makes every write beyond that many bytes in
// one file fail with EFBIG, as a full disk fails it.
ToolRun RunTool(const QStringList& arguments, const QString& folder, rlim_t fileSizeLimit = 0,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.setProcessEnvironment(environment);
    if (fileSizeLimit > 0) {
        tool.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);
        });
    }
    tool.start(MORVENTA_SNAPSHOT, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError()), tool.readAllStandardOutput()};
}

// Every entry of a folder, hidden ones too, with the bytes of its files.
std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    const QDir directory(folder);
    for (const QFileInfo& entry : directory.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            for (const auto& [name, bytes] : Contents(entry.filePath()))
                contents[entry.fileName() + "/" + name] = bytes;
            contents[entry.fileName() + "/"] = {};
        } else {
            QFile file(entry.filePath());
            contents[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
        }
    }
    return contents;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Names(const std::map<QString, QByteArray>& contents)
{
    QStringList names;
    for (const auto& [name, bytes] : contents)
        names << name;
    return names;
}

TEST(SnapshotSafety, DeviceIsWrittenWithItsErrorAndNeverReplaced)
{
    QTemporaryDir folder;
    // As root the test makes its own full device, so that a fault replaces that one and not the
    // machine's; another user cannot replace /dev/full anyway.
    QString device = folder.filePath("full");
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        device = "/dev/full";
    const ToolRun run = RunTool(Small + QStringList{device}, folder.path());
    EXPECT_EQ(run.ExitCode, 1);
    // The line is German; the reason stays as the C library gives it.
    EXPECT_EQ(run.Errors, "morventa-snapshot: kann " + device + " nicht schreiben: No space left on device\n");
    struct stat kept {};
    ASSERT_EQ(stat(QFile::encodeName(device).constData(), &kept), 0);
    EXPECT_TRUE(S_ISCHR(kept.st_mode)) << device.toStdString() << " is no longer a device";
}

TEST(SnapshotSafety, DashIsStandardOutput)
{
    QTemporaryDir folder;
    const ToolRun toFile = RunTool(Small + QStringList{"file.png"}, folder.path());
    ASSERT_EQ(toFile.ExitCode, 0) << toFile.Errors.toStdString();
    const ToolRun toOutput = RunTool(Small + QStringList{"-"}, folder.path());
    ASSERT_EQ(toOutput.ExitCode, 0) << toOutput.Errors.toStdString();
    EXPECT_TRUE(toOutput.Output.startsWith("\x89PNG")) << "standard output holds no PNG";
    EXPECT_EQ(ComparePictures(QImage::fromData(toOutput.Output), QImage(folder.filePath("file.png")), 0).Count, 0);
    EXPECT_EQ(Names(Contents(folder.path())), QStringList{"file.png"}) << "no file named -";
}

// A special file named through a link is written in place: /dev/stdout and /proc/self/fd/1 into a
// pipe, /proc/self/fd/N of a pipe the tool inherits, and a link to a FIFO, each with the bytes the
// tool writes into a file. A regular file named through /proc/self/fd/N is still written aside and
// renamed.
TEST(SnapshotSafety, SpecialFilesThroughTheirLinksAreWrittenInPlace)
{
    QTemporaryDir folder;
    const ToolRun toFile = RunTool(Small + QStringList{"file.png"}, folder.path());
    ASSERT_EQ(toFile.ExitCode, 0) << toFile.Errors.toStdString();
    QFile file(folder.filePath("file.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
        const ToolRun run = RunTool(Small + QStringList{QString::fromLatin1(name)}, folder.path());
        EXPECT_EQ(run.ExitCode, 0) << name << ": " << run.Errors.toStdString();
        EXPECT_TRUE(run.Output == expected) << name << ": " << run.Output.size() << " bytes, not " << expected.size();
    }
    // A pipe of its own on descriptor 7.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    QProcess tool;
    tool.setChildProcessModifier([ends] {
        ::dup2(ends[1], 7);
        ::close(ends[0]);
    });
    tool.start(MORVENTA_SNAPSHOT, Small + QStringList{"/proc/self/fd/7"});
    ::close(ends[1]);
    QByteArray received;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
    ::close(ends[0]);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(received == expected) << "/proc/self/fd/7: " << received.size() << " bytes, not " << expected.size();
    // A link to a FIFO stays a link, the FIFO a FIFO.
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, folder.filePath("link.png")));
    QProcess reader;
    reader.start("cat", {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const ToolRun throughLink = RunTool(Small + QStringList{"link.png"}, folder.path());
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(throughLink.ExitCode, 0) << throughLink.Errors.toStdString();
    EXPECT_TRUE(reader.readAllStandardOutput() == expected);
    EXPECT_TRUE(QFileInfo(folder.filePath("link.png")).isSymLink());
    // A regular file through its descriptor: replaced whole, by a rename.
    const QString regular = folder.filePath("regular.png");
    ASSERT_TRUE(WriteFile(regular, "earlier"));
    const int descriptor = ::open(QFile::encodeName(regular).constData(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    QProcess byDescriptor;
    byDescriptor.setChildProcessModifier([descriptor] { ::dup2(descriptor, 8); });
    byDescriptor.start(MORVENTA_SNAPSHOT, Small + QStringList{"/proc/self/fd/8"});
    ASSERT_TRUE(byDescriptor.waitForFinished(60000));
    ::close(descriptor);
    EXPECT_EQ(byDescriptor.exitCode(), 0) << byDescriptor.readAllStandardError().toStdString();
    QFile written(regular);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll() == expected);
}

// A terminal named as a file takes no picture, as standard output does not.
TEST(SnapshotSafety, NoPictureIntoANamedTerminal)
{
    int terminal = -1;
    int device = -1;
    ASSERT_EQ(openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    char name[256] = {};
    ASSERT_EQ(ttyname_r(device, name, sizeof name), 0);
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, Small + QStringList{QString::fromLocal8Bit(name)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ::close(device);
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(tool.readAllStandardError()).toStdString(),
              QStringLiteral("morventa-snapshot: schreibt kein Bild in ein Terminal (%1); in eine Datei oder eine Pipe umleiten\n")
                  .arg(QString::fromLocal8Bit(name))
                  .toStdString());
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char byte = 0;
    EXPECT_LE(::read(terminal, &byte, 1), 0) << "the terminal got bytes";
    ::close(terminal);
}

TEST(SnapshotSafety, NamedPipeIsWrittenAndStaysAPipe)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath("fifo.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess reader;
    reader.start("cat", {pipe});
    ASSERT_TRUE(reader.waitForStarted());
    const ToolRun run = RunTool(Small + QStringList{pipe}, folder.path());
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(QImage::fromData(reader.readAllStandardOutput()).size(), QSize(160, 120)) << "the reader got no picture";
    struct stat kept {};
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode)) << "the pipe became a plain file";
}

// The run that fails: frames of 800 x 600 that cannot be written beyond 4 KiB a file.
const QStringList Large{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--vary", "angle=0:350:10"};

TEST(SnapshotSafety, FailedFramesRunKeepsTheEarlierSequence)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunTool(Small + QStringList{"--vary", "angle=0:90:45", "--frames", "d"}, folder.path()).ExitCode, 0);
    const auto before = Contents(folder.path());
    ASSERT_EQ(Names(before), (QStringList{"d/", "d/frame-0000.png", "d/frame-0001.png", "d/frame-0002.png"}));
    const ToolRun failed = RunTool(Large + QStringList{"--frames", "d"}, folder.path(), 4096);
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_EQ(failed.Errors, "morventa-snapshot: kann d nicht schreiben: File too large\n");
    EXPECT_TRUE(Contents(folder.path()) == before) << "left: " << Names(Contents(folder.path())).join(' ').toStdString();
}

TEST(SnapshotSafety, ShorterRunReplacesTheWholeSequence)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunTool(Small + QStringList{"--vary", "angle=0:90:45", "--frames", "d"}, folder.path()).ExitCode, 0);
    ASSERT_EQ(RunTool(Small + QStringList{"--vary", "angle=0:45:45", "--frames", "d"}, folder.path()).ExitCode, 0);
    EXPECT_EQ(Names(Contents(folder.path())), (QStringList{"d/", "d/frame-0000.png", "d/frame-0001.png"}));
}

// A folder that does not exist is refused by every kind of output alike, with the system's reason
// and status 1, and nothing is made: neither the folder nor anything in the run's folder.
TEST(SnapshotSafety, EveryOutputRefusesAMissingFolder)
{
    const QStringList states{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--size", "160x120", "--vary", "angle=0:45:45"};
    const QStringList lesson{"--size", "160x120"};
    struct Case
    {
        const char* Kind;
        QStringList Arguments;
        const char* Shown;
    };
    const Case cases[] = {
        {"picture", Small + QStringList{"a/b/p.png"}, "a/b/p.png"},
        {"sheet", states + QStringList{"--sheet", "2", "a/b/s.png"}, "a/b/s.png"},
        {"animation, WebP", states + QStringList{"--animate", "a/b/m.webp"}, "a/b/m.webp"},
        {"animation, GIF", states + QStringList{"--animate", "a/b/m.gif"}, "a/b/m.gif"},
        {"animation, MP4", states + QStringList{"--animate", "a/b/m.mp4"}, "a/b/m.mp4"},
        {"frames", states + QStringList{"--frames", "a/b/c"}, "a/b/c"},
        {"error map", Small + QStringList{"--oit", "weighted", "--error-map", "a/b/e.png", "p.png"}, "a/b/e.png"},
        {"lesson", lesson + QStringList{"--lesson", "a/b/l"}, "a/b/l"},
        {"SCORM package", lesson + QStringList{"--scorm", "a/b/l.zip"}, "a/b/l.zip"},
        {"steps", Small + QStringList{"--steps", "a/b/s.json"}, "a/b/s.json"},
    };
    for (const Case& given : cases) {
        QTemporaryDir folder;
        const ToolRun refused = RunTool(given.Arguments + QStringList{"--lang", "en"}, folder.path());
        EXPECT_EQ(refused.ExitCode, 1) << given.Kind;
        EXPECT_EQ(refused.Errors.toStdString(),
                  QStringLiteral("morventa-snapshot: cannot write %1: No such file or directory\n").arg(given.Shown).toStdString())
            << given.Kind;
        EXPECT_TRUE(Contents(folder.path()).empty()) << given.Kind << " left: " << Names(Contents(folder.path())).join(' ').toStdString();
    }
}

TEST(SnapshotSafety, FolderWithOtherFilesIsRefusedAndKept)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("notes");
    ASSERT_TRUE(WriteFile(folder.filePath("notes/todo.txt"), "keep me"));
    const auto before = Contents(folder.path());
    const ToolRun refused = RunTool(Small + QStringList{"--vary", "angle=0:45:45", "--frames", "notes"}, folder.path());
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Errors.contains("todo.txt")) << refused.Errors.toStdString();
    EXPECT_TRUE(Contents(folder.path()) == before);
}

TEST(SnapshotSafety, FramesBelowAFileAreRefusedAndNothingIsLeft)
{
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFile(folder.filePath("file"), "a file, not a folder"));
    const auto before = Contents(folder.path());
    const ToolRun refused =
        RunTool(Small + QStringList{"--lang", "en", "--vary", "angle=0:45:45", "--frames", "file/frames"}, folder.path());
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Errors, "morventa-snapshot: cannot write file/frames: Not a directory\n");
    EXPECT_TRUE(Contents(folder.path()) == before) << "left: " << Names(Contents(folder.path())).join(' ').toStdString();
}

struct StopCase
{
    const char* Name;
    QStringList Output;  // the output options; the earlier target is "earlier"
    bool Folder;
};

// SIGTERM while the states render: exit 128 + 15, the earlier output as it was, nothing new.
TEST(SnapshotSafety, StopSignalLeavesTheEarlierOutputAndNothingNew)
{
    const StopCase cases[] = {
        {"sheet", {"--sheet", "6", "earlier.png"}, false},
        {"animation", {"--animate", "earlier.webp"}, false},
        {"frames", {"--frames", "earlier"}, true},
    };
    for (const StopCase& given : cases) {
        QTemporaryDir folder;
        const QString target = folder.filePath(given.Output.last());
        if (given.Folder) {
            QDir(folder.path()).mkdir("earlier");
            ASSERT_TRUE(WriteFile(folder.filePath("earlier/frame-0000.png"), "an earlier frame"));
        } else {
            ASSERT_TRUE(WriteFile(target, "an earlier picture"));
        }
        const auto before = Contents(folder.path());
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        tool.start(MORVENTA_SNAPSHOT, Large + given.Output);
        // Stopped as soon as the run is under way, its hidden work there beside the target: the
        // whole run takes well under a second on a fast machine, so a stop that waited longer
        // would find it finished.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Contents(folder.path()).size() > before.size(); }, 20000))
            << given.Name;
        tool.terminate();
        ASSERT_TRUE(tool.waitForFinished(20000)) << given.Name;
        EXPECT_EQ(tool.exitCode(), 128 + SIGTERM) << given.Name << ": " << tool.readAllStandardError().toStdString();
        EXPECT_TRUE(Contents(folder.path()) == before)
            << given.Name << " left: " << Names(Contents(folder.path())).join(' ').toStdString();
    }
}

TEST(SnapshotSafety, FormatFollowsTheExtension)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunTool(Small + QStringList{"reference.png"}, folder.path()).ExitCode, 0);
    const QImage reference(folder.filePath("reference.png"));
    for (const char* name : {"a.jpg", "b.JPEG", "c.webp", "d.PNG", "noextension"}) {
        const ToolRun run = RunTool(Small + QStringList{name}, folder.path());
        ASSERT_EQ(run.ExitCode, 0) << name << ": " << run.Errors.toStdString();
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        const QString extension = QFileInfo(name).suffix().toLower();
        if (extension == "jpg" || extension == "jpeg") {
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << name << " holds no JPEG";
            // Lossy: near the picture, nowhere far from it.
            EXPECT_LT(ComparePictures(QImage::fromData(bytes), reference, 48).Count, 100) << name;
        } else if (extension == "webp") {
            EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") << name << " holds no WebP";
            int width = 0;
            int height = 0;
            uint8_t* pixels = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size()), &width, &height);
            ASSERT_NE(pixels, nullptr) << name;
            const QImage decoded(pixels, width, height, width * 4, QImage::Format_RGBA8888);
            EXPECT_EQ(ComparePictures(decoded, reference, 0).Count, 0) << name << " is not lossless";
            WebPFree(pixels);
        } else {
            EXPECT_TRUE(bytes.startsWith("\x89PNG")) << name << " holds no PNG";
            EXPECT_EQ(ComparePictures(QImage::fromData(bytes), reference, 0).Count, 0) << name;
        }
    }
}

// WebP counts whole milliseconds: at 7 frames a second each frame ends at k * 1000 / 7 rounded.
TEST(SnapshotSafety, AnimationTimingIsExactToTheMillisecond)
{
    QTemporaryDir folder;
    const ToolRun run = RunTool(Small + QStringList{"--vary", "angle=0:90:45", "--fps", "7", "--animate", "a.webp"},
                            folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QFile file(folder.filePath("a.webp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, nullptr);
    ASSERT_NE(decoder, nullptr);
    const int ends[] = {143, 286, 429};
    for (const int end : ends) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &pixels, &timestamp));
        EXPECT_EQ(timestamp, end);
    }
    WebPAnimDecoderDelete(decoder);
}

// Progress goes to a terminal only: a run long enough to show it writes none into a pipe.
TEST(SnapshotSafety, NoProgressIntoAPipe)
{
    QTemporaryDir folder;
    const ToolRun run = RunTool(Small + QStringList{"--vary", "angle=0:180:45", "--frames", "f"}, folder.path());
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(QDir(folder.filePath("f")).entryList(QDir::Files).size(), 5) << "five states, above the threshold";
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
}

// An existing picture that cannot be written whole (the disk is full) keeps its bytes exactly:
// the new one is written aside, never over it.
TEST(SnapshotSafety, FailedPictureKeepsTheEarlierBytes)
{
    QTemporaryDir folder;
    const QByteArray earlier(20000, 'e');
    for (const char* name : {"earlier.png", "earlier.webp", "earlier.jpg"}) {
        ASSERT_TRUE(WriteFile(folder.filePath(name), earlier));
        const auto before = Contents(folder.path());
        const ToolRun failed = RunTool(QStringList{"--example", "9.3", "--values", "10,0,0", "--size", "800x600", name},
                                       folder.path(), 4096);
        EXPECT_EQ(failed.ExitCode, 1) << name;
        EXPECT_EQ(failed.Errors, QStringLiteral("morventa-snapshot: kann %1 nicht schreiben: File too large\n").arg(name));
        EXPECT_TRUE(Contents(folder.path()) == before) << name << ": left " << Names(Contents(folder.path())).join(' ').toStdString();
    }
}

// What a symbolic link points to, or "" for no link.
QString LinkTarget(const QString& path)
{
    return QFileInfo(path).isSymLink() ? QFile::symLinkTarget(path) : QString();
}

// A symbolic link named as the output stays a link; what it points to, near or in another
// folder, gets the picture, and a dangling link's target is made.
TEST(SnapshotSafety, OutputThroughASymbolicLinkReplacesWhatItPointsTo)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunTool(Small + QStringList{"reference.png"}, folder.path()).ExitCode, 0);
    QDir(folder.path()).mkdir("elsewhere");
    ASSERT_TRUE(WriteFile(folder.filePath("real.png"), "the earlier picture"));
    ASSERT_TRUE(WriteFile(folder.filePath("elsewhere/far.png"), "the earlier picture"));
    struct Case
    {
        const char* Link;
        const char* PointsTo;  // as the link holds it
        const char* Target;    // from the folder
    };
    const Case cases[] = {{"near.png", "real.png", "real.png"},
                          {"sub.png", "elsewhere/far.png", "elsewhere/far.png"},
                          {"dangling.png", "elsewhere/new.png", "elsewhere/new.png"},
                          {"chain.png", "near.png", "real.png"}};
    for (const Case& given : cases)
        ASSERT_EQ(symlink(given.PointsTo, QFile::encodeName(folder.filePath(given.Link)).constData()), 0);
    for (const Case& given : cases) {
        const ToolRun run = RunTool(Small + QStringList{given.Link}, folder.path());
        ASSERT_EQ(run.ExitCode, 0) << given.Link << ": " << run.Errors.toStdString();
        EXPECT_EQ(QFileInfo(folder.filePath(given.Link)).isSymLink(), true) << given.Link << " is no longer a link";
        EXPECT_EQ(QFileInfo(folder.filePath(given.Link)).symLinkTarget(), QFileInfo(folder.filePath(given.PointsTo)).absoluteFilePath())
            << given.Link;
        EXPECT_EQ(ComparePictures(QImage(folder.filePath(given.Target)), QImage(folder.filePath("reference.png")), 0).Count, 0)
            << given.Target << " did not get the picture";
    }
    EXPECT_EQ(Names(Contents(folder.path())),
              (QStringList{"chain.png", "dangling.png", "elsewhere/", "elsewhere/far.png", "elsewhere/new.png", "near.png",
                           "real.png", "reference.png", "sub.png"}))
        << "nothing hidden is left";
}

// Every kind of output named through a symbolic link to a file of mode 0640: the link stays a link,
// the file it points to gets the output and keeps its mode, and nothing is left beside it.
TEST(SnapshotSafety, EveryOutputThroughALinkKeepsTheLinkAndTheFilesMode)
{
    struct Case
    {
        const char* File;
        QStringList Arguments;  // the output's name follows
    };
    const QStringList lesson{"--size", "41x31"};
    const Case cases[] = {{"picture.png", Small},
                          {"sheet.png", Small + QStringList{"--vary", "angle=0:45:45", "--sheet", "2"}},
                          {"turning.webp", Small + QStringList{"--vary", "angle=0:45:45", "--animate"}},
                          {"lesson.zip", lesson + QStringList{"--scorm"}}};
    for (const Case& given : cases) {
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(given.File));
        ASSERT_TRUE(WriteFile(file, "the earlier file"));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // The link's name has the file's extension, which chooses the format.
        const QString link = QStringLiteral("link.") + QFileInfo(file).suffix();
        ASSERT_EQ(symlink(given.File, QFile::encodeName(folder.filePath(link)).constData()), 0);
        const ToolRun run = RunTool(given.Arguments + QStringList{link}, folder.path());
        ASSERT_EQ(run.ExitCode, 0) << given.File << ": " << run.Errors.toStdString();
        EXPECT_EQ(LinkTarget(folder.filePath(link)), QFileInfo(file).absoluteFilePath()) << given.File;
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640U) << given.File;
        EXPECT_GT(info.st_size, 100) << given.File << " did not get the output";
        QStringList expected{QString::fromLatin1(given.File), link};
        expected.sort();
        EXPECT_EQ(Names(Contents(folder.path())), expected) << given.File << ": nothing hidden is left";
    }
}

// A lesson folder named with a closing "/", as ".", or through a link to an empty folder is
// filled in place, with nothing hidden left inside it or beside it.
TEST(SnapshotSafety, ALessonFolderIsFoundAsTheUserNamesIt)
{
    struct Case
    {
        const char* Named;
        const char* RunIn;  // below the scratch folder
        const char* Filled;
    };
    const Case cases[] = {{"empty/", "", "empty"}, {".", "here", "here"}, {"link", "", "real"}};
    for (const Case& given : cases) {
        QTemporaryDir folder;
        QDir(folder.path()).mkpath("empty");
        QDir(folder.path()).mkpath("here");
        QDir(folder.path()).mkpath("real");
        ASSERT_EQ(symlink("real", QFile::encodeName(folder.filePath("link")).constData()), 0);
        const ToolRun run = RunTool({"--size", "41x31", "--lesson", given.Named}, folder.filePath(given.RunIn));
        ASSERT_EQ(run.ExitCode, 0) << given.Named << ": " << run.Errors.toStdString();
        const QString filled = folder.filePath(given.Filled);
        EXPECT_TRUE(QFile::exists(QDir(filled).filePath("index.html"))) << given.Named;
        EXPECT_EQ(QDir(filled).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\.")),
                  QStringList{})
            << given.Named << ": hidden inside";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"empty", "here", "link", "real"}))
            << given.Named << ": left beside";
        EXPECT_TRUE(QFileInfo(folder.filePath("link")).isSymLink()) << given.Named;
    }
}

// Frames into a folder that is a symbolic link: the link stays, the folder it points to gets the
// new sequence in place of the earlier one, and nothing is left beside either.
TEST(SnapshotSafety, FramesThroughALinkedFolderReplaceItsSequence)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("store/real");
    ASSERT_TRUE(WriteFile(folder.filePath("store/real/frame-0000.png"), "an earlier frame"));
    ASSERT_TRUE(WriteFile(folder.filePath("store/real/frame-0001.png"), "an earlier frame"));
    ASSERT_TRUE(WriteFile(folder.filePath("store/real/frame-0002.png"), "an earlier frame"));
    ASSERT_EQ(symlink("store/real", QFile::encodeName(folder.filePath("frames")).constData()), 0);
    const ToolRun run = RunTool(Small + QStringList{"--vary", "angle=0:45:45", "--frames", "frames"}, folder.path());
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(LinkTarget(folder.filePath("frames")), QFileInfo(folder.filePath("store/real")).absoluteFilePath());
    EXPECT_EQ(Names(Contents(folder.filePath("store"))), (QStringList{"real/", "real/frame-0000.png", "real/frame-0001.png"}));
    EXPECT_TRUE(QImage(folder.filePath("store/real/frame-0001.png")).size() == QSize(160, 120));
    const QStringList beside = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_EQ(beside, (QStringList{"frames", "store"}));
}

// On a file system that cannot exchange two folders (renameat2 answers EINVAL, as NFS does; a
// preloaded library makes it so), an existing sequence is still replaced whole, through two
// renames, and nothing is left beside it.
TEST(SnapshotSafety, FramesAreReplacedWhereFoldersCannotBeExchanged)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunTool(Small + QStringList{"--vary", "angle=0:90:45", "--frames", "d"}, folder.path()).ExitCode, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", MORVENTA_NO_RENAME_EXCHANGE);
    environment.insert("MORVENTA_NO_EXCHANGE_MARK", folder.filePath("asked"));
    // The address sanitizer's runtime must come first among the libraries; the preloaded one may not.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    const ToolRun run = RunTool(Small + QStringList{"--vary", "angle=0:45:45", "--frames", "d"}, folder.path(), 0, environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath("asked"))) << "the exchange was not even tried";
    QFile::remove(folder.filePath("asked"));
    EXPECT_EQ(Names(Contents(folder.path())), (QStringList{"d/", "d/frame-0000.png", "d/frame-0001.png"}));
    EXPECT_EQ(ComparePictures(QImage(folder.filePath("d/frame-0001.png")),
                              QImage::fromData(RunTool(Small + QStringList{"--angle", "45", "-"}, folder.path()).Output), 0)
                  .Count,
              0);
}

// A picture is not written into a terminal, as compressors refuse to: one line, nothing on the
// terminal.
TEST(SnapshotSafety, NoPictureIntoATerminal)
{
    int terminal = -1;
    int device = -1;
    ASSERT_EQ(openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    QProcess tool;
    tool.setChildProcessModifier([device] { dup2(device, STDOUT_FILENO); });
    tool.start(MORVENTA_SNAPSHOT, Small + QStringList{"-"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ::close(device);
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(tool.readAllStandardError()),
              "morventa-snapshot: schreibt kein Bild in ein Terminal; die Standardausgabe in eine Datei oder eine Pipe umleiten\n");
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char byte = 0;
    EXPECT_LE(::read(terminal, &byte, 1), 0) << "the terminal got bytes";
    ::close(terminal);
}

// A history that cannot reach standard output is one line and status 1: a full disk, a pipe
// whose reader has gone.
TEST(SnapshotSafety, HistoryThatCannotBeWrittenIsSaid)
{
    QProcess full;
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(MORVENTA_SNAPSHOT, Small + QStringList{"--pixel", "80,60"});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(full.readAllStandardError()),
              "morventa-snapshot: Die Standardausgabe kann nicht geschrieben werden: Kein Platz mehr auf dem Ger\u00e4t\n");

    QProcess closed;
    closed.setChildProcessModifier([] {
        int ends[2];
        if (pipe(ends) == 0) {
            ::close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
        }
    });
    closed.start(MORVENTA_SNAPSHOT, Small + QStringList{"--pixel", "80,60", "--json"});
    ASSERT_TRUE(closed.waitForFinished(60000));
    EXPECT_EQ(closed.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(closed.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(closed.readAllStandardError()), "morventa-snapshot: Die Standardausgabe kann nicht geschrieben werden: Die Gegenseite der Leitung ist geschlossen\n");
}

} // namespace

namespace {

// The tool under a GL and GLSL version that Mesa is told to offer, without its shader cache (which
// may answer a compile from an earlier run's program).
QProcessEnvironment WithGlVersion(const char* gl, const char* glsl)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QLatin1String(gl));
    environment.insert(QStringLiteral("MESA_GLSL_VERSION_OVERRIDE"), QLatin1String(glsl));
    environment.insert(QStringLiteral("MESA_SHADER_CACHE_DISABLE"), QStringLiteral("true"));
    return environment;
}

} // namespace

// Where the driver offers too old a GLSL for a method's programs (4.30) or the sRGB program
// (1.20), the run says so in one line, naming the method and the driver's first log line, exits
// with 1 and leaves every earlier file as it was: no picture under the method's name, whatever the
// output. The same run with the driver's own versions writes its picture.
TEST(SnapshotSafety, ARefusedProgramDrawsNoPictureUnderItsMethodsName)
{
    struct TCase
    {
        QStringList Arguments;
        const char* Gl;
        const char* Glsl;
        QString Line;  // the start of the one line
        const char* Driver;  // what the driver's first log line holds
    };
    const QStringList planes{"--example", "planes", "--values", "8,12,16", "--size", "160x120"};
    const QString method = QStringLiteral("morventa-snapshot: Die Methode %1 zeichnet nicht, denn der Treiber lehnt ihr Fragmentprogramm ab: ");
    const TCase cases[] = {
        {planes + QStringList{"--oit", "peel:4", "earlier.png"}, "3.0", "130", method.arg("peel:4"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "dual-peel:2", "earlier.png"}, "3.0", "130", method.arg("dual-peel:2"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "weighted", "earlier.png"}, "3.0", "130", method.arg("weighted:7"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "lists", "earlier.png"}, "3.0", "130", method.arg("lists:16"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "peel:2", "--motion", "y", "--vary", "angle=0:90:45", "--animate", "earlier.webp"}, "3.0",
         "130", method.arg("peel:2"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "dual-peel:1", "--vary", "value1=4:12:4", "--sheet", "3", "earlier.png"}, "3.0", "130",
         method.arg("dual-peel:1"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--oit", "weighted:10", "--error-map", "earlier.jpg", "earlier.png"}, "3.0", "130",
         method.arg("weighted:10"), "GLSL 4.30 is not supported"},
        {planes + QStringList{"--lang", "en", "--oit", "lists:3", "earlier.png"}, "3.0", "130",
         QStringLiteral("morventa-snapshot: The method lists:3 does not draw, for the driver refuses its fragment program: "),
         "GLSL 4.30 is not supported"},
        {planes + QStringList{"--srgb", "earlier.png"}, "3.0", "110",
         QStringLiteral("morventa-snapshot: sRGB zeichnet nicht, denn der Treiber lehnt das Fragmentprogramm des linearen Lichts ab: "),
         "GLSL 1.20 is not supported"},
    };
    QTemporaryDir folder;
    const QByteArray earlier(20000, 'e');
    for (const char* name : {"earlier.png", "earlier.webp", "earlier.jpg"})
        ASSERT_TRUE(WriteFile(folder.filePath(name), earlier));
    const auto before = Contents(folder.path());
    for (const TCase& run : cases) {
        const QString command = run.Arguments.join(' ');
        const ToolRun refused = RunTool(run.Arguments, folder.path(), 0, WithGlVersion(run.Gl, run.Glsl));
        EXPECT_EQ(refused.ExitCode, 1) << command.toStdString();
        EXPECT_TRUE(refused.Errors.startsWith(run.Line)) << command.toStdString() << ": " << refused.Errors.toStdString();
        EXPECT_TRUE(refused.Errors.contains(QLatin1String(run.Driver))) << refused.Errors.toStdString();
        EXPECT_EQ(refused.Errors.count('\n'), 1) << refused.Errors.toStdString();
        EXPECT_TRUE(refused.Errors.endsWith('\n'));
        EXPECT_TRUE(Contents(folder.path()) == before) << command.toStdString() << ": left "
                                                       << Names(Contents(folder.path())).join(' ').toStdString();
    }
    const ToolRun drawn = RunTool(cases[0].Arguments, folder.path());
    EXPECT_EQ(drawn.ExitCode, 0) << drawn.Errors.toStdString();
    EXPECT_FALSE(QImage(folder.filePath("earlier.png")).isNull()) << "the driver's own versions draw the method";
}
