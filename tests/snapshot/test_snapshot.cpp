// morventa-snapshot as a process: its arguments, exit statuses and the file it leaves.
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include "RunSnapshot.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <vector>

namespace {

struct ArgumentCase
{
    const char* Name;
    QStringList Arguments;  // the output file is appended unless the case says otherwise
    int ExitCode;
    const char* Named;  // what the error line must name; empty for success
};

class SnapshotArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(SnapshotArguments, ExitStatusAndFile)
{
    const ArgumentCase& given = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath("picture.png");
    // A refusal's wording is checked in the English catalogue's.
    const QStringList language = given.ExitCode == 0 ? QStringList() : QStringList{"--lang", "en"};
    const RunResult result = RunSnapshot(language + given.Arguments << output);
    EXPECT_EQ(result.ExitCode, given.ExitCode) << given.Name << ": " << result.Errors.toStdString();
    if (given.ExitCode == 0) {
        const QImage picture(output);
        EXPECT_FALSE(picture.isNull()) << given.Name;
        EXPECT_FALSE(picture.hasAlphaChannel()) << given.Name;
    } else {
        EXPECT_FALSE(QFile::exists(output)) << given.Name << ": a file was left";
        EXPECT_EQ(result.Errors.count('\n'), 1) << result.Errors.toStdString();
        EXPECT_TRUE(result.Errors.contains(given.Named)) << result.Errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotArguments,
    testing::Values(
        ArgumentCase{"defaults", {}, 0, ""},
        ArgumentCase{"every option", {"--example", "9.3", "--values=10,-2147483648,2147483647", "--motion", "all",
                                      "--angle", "-45", "--projection", "parallel", "--view", "front-right-top",
                                      "--axes", "--size", "64x48"}, 0, ""},
        ArgumentCase{"unknown option", {"--colour", "red"}, 2, "--colour"},
        ArgumentCase{"unknown example", {"--example", "9.5"}, 2, "--example"},
        ArgumentCase{"value beyond 32 bits", {"--values", "1,2,2147483648"}, 2, "--values"},
        ArgumentCase{"two values", {"--values", "1,2"}, 2, "--values"},
        ArgumentCase{"value not a number", {"--values", "1,x,3"}, 2, "--values"},
        ArgumentCase{"angle not an integer", {"--angle", "1.5"}, 2, "--angle"},
        ArgumentCase{"zero size", {"--size", "0x600"}, 2, "--size"},
        ArgumentCase{"size above 8192", {"--size", "8193x10"}, 2, "--size"},
        ArgumentCase{"size without height", {"--size", "800"}, 2, "--size"},
        ArgumentCase{"option without value", {"--view"}, 2, "--view"},
        ArgumentCase{"scale not a number", {"--scale", "two"}, 2, "--scale"},
        ArgumentCase{"scale above 4", {"--scale", "4.5"}, 2, "--scale"},
        ArgumentCase{"scale not finite", {"--scale", "nan"}, 2, "--scale"},
        ArgumentCase{"scaled picture above 8192", {"--size", "4000x100", "--scale", "2.5"}, 2, "--scale"},
        // Settings that would be silently ignored or overridden.
        ArgumentCase{"angle without motion", {"--angle", "30"}, 2, "--motion"},
        ArgumentCase{"size twice", {"--size", "10x10", "--size", "20x20"}, 2, "--size given twice"},
        ArgumentCase{"example twice", {"--example", "9.1", "--example=9.2"}, 2, "--example given twice"},
        ArgumentCase{"flag twice", {"--axes", "--axes"}, 2, "--axes given twice"},
        ArgumentCase{"language twice", {"--lang", "de", "--lang", "en"}, 2, "--lang given twice"},
        ArgumentCase{"option as a value", {"--example", "9.1", "--view", "--axes"}, 2, "--view=--axes"},
        ArgumentCase{"option with value as a value", {"--view", "--size=10x10"}, 2, "--view=--size=10x10"},
        ArgumentCase{"negative angle is a value", {"--motion", "y", "--angle", "-30"}, 0, ""},
        ArgumentCase{"every part of the blend set-up",
                     {"--example", "9.3", "--values", "10,0,0", "--blend", "constant-color,one-minus-src-alpha",
                      "--blend-alpha", "one,zero", "--equation", "add,max", "--blend-color", "0.2,0.4,0.6,0.8",
                      "--depth-write", "off", "--order", "sorted", "--srgb", "--size", "64x48"}, 0, ""},
        ArgumentCase{"premultiplied", {"--example", "9.4", "--values", "10,0,0", "--premultiplied", "--size", "64x48"}, 0, ""},
        ArgumentCase{"premultiplied with its own factors", {"--premultiplied", "--blend", "one,one"}, 2, "--blend"},
        ArgumentCase{"unknown blend factor", {"--blend", "src-colour,one"}, 2, "src-alpha-saturate"},
        ArgumentCase{"the history's option in a picture run", {"--json"}, 2, "--pixel"},
        // 20 columns of 360 cells at 800 x 600: each side within 16384, the whole beyond 8192 x 8192.
        ArgumentCase{"sheet beyond 67.1 million pixels", {"--motion", "y", "--vary", "angle=0:359:1", "--sheet", "20"},
                     2, "a smaller --size, or other columns"},
        ArgumentCase{"sheet just within the pixels", {"--size", "80x60", "--motion", "y", "--vary", "angle=0:359:1",
                                                      "--sheet", "20"}, 0, ""}));

// At a scale the picture has that many times the pixels, and the title's glyphs and the axes' lines
// grow with it, so the picture looks as it does at scale 1, only sharper.
TEST(SnapshotTool, ScaleGrowsTheTextAndTheLinesWithThePicture)
{
    QTemporaryDir folder;
    auto render = [&folder](const QString& scale) {
        const QString output = folder.filePath(scale + ".png");
        const RunResult result = RunSnapshot({"--axes", "--size", "400x300", "--scale", scale, output});
        EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        return QImage(output);
    };
    const QImage single = render("1");
    ASSERT_EQ(single.size(), QSize(400, 300));
    const int titleHeight = TitleInkHeight(single);
    const int lineWidth = RedLineThickness(single, 200 + 10);
    EXPECT_EQ(lineWidth, 2);
    for (const double scale : {1.25, 1.5, 2.0}) {
        const QImage scaled = render(QString::number(scale));
        EXPECT_EQ(scaled.size(), QSize(qRound(400 * scale), qRound(300 * scale))) << "scale " << scale;
        EXPECT_NEAR(TitleInkHeight(scaled), titleHeight * scale, 1.0) << "scale " << scale;
        EXPECT_NEAR(RedLineThickness(scaled, scaled.width() / 2 + qRound(10 * scale)), lineWidth * scale, 1.0)
            << "scale " << scale;
    }
}

TEST(SnapshotTool, MissingOutputIsRefused)
{
    const RunResult result = RunSnapshot({"--example", "9.1"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Errors.contains("keine Ausgabe")) << result.Errors.toStdString();
}

TEST(SnapshotTool, UnwritableFileGivesStatusOneAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString missingFolder = folder.filePath("no/such/folder/picture.png");
    RunResult result = RunSnapshot({missingFolder});
    EXPECT_EQ(result.ExitCode, 1) << result.Errors.toStdString();
    EXPECT_TRUE(result.Errors.contains(QStringLiteral("kann %1 nicht schreiben: ").arg(missingFolder))) << result.Errors.toStdString();

    // A bad run leaves an existing picture as it was; a good one replaces it whole.
    const QString existing = folder.filePath("picture.png");
    ASSERT_EQ(RunSnapshot({"--size", "32x16", existing}).ExitCode, 0);
    EXPECT_EQ(RunSnapshot({"--example", "bad", existing}).ExitCode, 2);
    EXPECT_EQ(QImage(existing).size(), QSize(32, 16));
    ASSERT_EQ(RunSnapshot({"--size", "40x20", existing}).ExitCode, 0);
    EXPECT_EQ(QImage(existing).size(), QSize(40, 20));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.png"}) << "no temporary file left";
}

TEST(SnapshotTool, NoUsableEglGivesOneClearLineAndNoFile)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("picture.png");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Without a runtime folder Qt would add a note of its own: the line stays one.
    environment.remove("XDG_RUNTIME_DIR");
    // libglvnd then finds no EGL vendor at all, as on a machine without Mesa's EGL.
    environment.insert("__EGL_VENDOR_LIBRARY_FILENAMES", folder.filePath("no-vendor.json"));
    tool.setProcessEnvironment(environment);
    tool.start(MORVENTA_SNAPSHOT, {output});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << "no abort, no core";
    EXPECT_EQ(tool.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith("morventa-snapshot: kein brauchbares EGL")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// The page shows the picture as a part of a frame of that size, drawn at most four times larger: its
// size is its data-crop's, which lies in the enlarged frame.
void ExpectCutFromFrame(const QString& html, const QString& file, int width, int height)
{
    const QRegularExpression shown(QStringLiteral("<img class=\"scene\" src=\"%1\" width=\"(\\d+)\" height=\"(\\d+)\"[^>]* data-crop=\"(\\d+) (\\d+) (\\d+) (\\d+)\"")
                                       .arg(QRegularExpression::escape(file)));
    const QRegularExpressionMatch match = shown.match(html);
    ASSERT_TRUE(match.hasMatch()) << file.toStdString();
    const auto number = [&match](int k) { return match.captured(k).toInt(); };
    EXPECT_EQ(number(1), number(5)) << file.toStdString();
    EXPECT_EQ(number(2), number(6)) << file.toStdString();
    EXPECT_LE(number(3) + number(5), 4 * width) << file.toStdString();
    EXPECT_LE(number(4) + number(6), 4 * height) << file.toStdString();
    EXPECT_GT(number(5), 0) << file.toStdString();
}

// The methods' composites read the opaque picture by framebuffer fetch where the driver has it and
// from a copy of it where not: the same bytes either way, for every method, none the drawn frame's.
TEST(SnapshotTool, MethodsDrawTheSameBytesWithAndWithoutFramebufferFetch)
{
    QTemporaryDir folder;
    const QStringList methods = {"drawn", "peel:2", "dual-peel:1", "weighted", "lists:3"};
    const auto framesOf = [&](const QString& name, bool fetch) {
        const QString frames = folder.filePath(name);
        QDir().mkpath(frames);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!fetch)
            environment.insert("MESA_EXTENSION_OVERRIDE", "-GL_EXT_shader_framebuffer_fetch");
        tool.setProcessEnvironment(environment);
        tool.start(MORVENTA_SNAPSHOT, {"--example", "planes", "--values", "8,12,16", "--motion", "y", "--angle", "35",
                                       "--size", "321x243", "--vary", "oit=" + methods.join(','), "--frames", frames});
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << QString::fromLocal8Bit(tool.readAllStandardError()).toStdString();
        std::vector<QImage> pictures;
        for (int at = 0; at < methods.size(); ++at)
            pictures.emplace_back(QDir(frames).filePath(QString("frame-%1.png").arg(at, 4, 10, QChar('0'))));
        return pictures;
    };
    const std::vector<QImage> fetched = framesOf("fetched", true);
    const std::vector<QImage> copied = framesOf("copied", false);
    for (int at = 0; at < methods.size(); ++at) {
        ASSERT_FALSE(fetched[at].isNull() || copied[at].isNull()) << methods[at].toStdString();
        EXPECT_TRUE(fetched[at] == copied[at]) << methods[at].toStdString();
        if (at > 0) {
            EXPECT_FALSE(fetched[at] == fetched[0]) << methods[at].toStdString() << " draws as drawn";
        }
    }
}

// A small lesson, whole: the page names every view's script and picture and holds the exercises
// it counts; each script hands one view's histories to the page. Widths of every remainder modulo 4
// and odd heights, since one-byte and three-byte rows of GL's reads are padded to 4 bytes by default.
TEST(SnapshotTool, ALessonIsWrittenWhole)
{
    for (const auto& [width, height] : {std::pair{160, 120}, {161, 119}, {162, 121}, {163, 117}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        const QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("lesson"));
        const RunResult result = RunSnapshot({"--lesson", folder, "--size", size, "--seed", "5"});
        ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
        const qsizetype exercises = html.count(QStringLiteral("<form class=\"exercise\""));
        EXPECT_GE(exercises, 4);
        EXPECT_LE(exercises, 12);
        EXPECT_TRUE(html.contains(QStringLiteral("<span id=\"score\" role=\"status\">0 / %1</span>").arg(exercises)));
        for (const char* view : {"9.1", "9.2", "9.3", "9.4"}) {
            const QDir files(QDir(folder).filePath(QString::fromLatin1(view)));
            for (const char* name : {"picture.png", "step-01.png", "value-01.png"})
                EXPECT_TRUE(files.exists(QString::fromLatin1(name))) << view << "/" << name;
            EXPECT_TRUE(html.contains(QStringLiteral("<script src=\"%1/history.js\">").arg(QString::fromLatin1(view))));
            // Each step and value is a part of a frame of the size asked for, shown one at a time.
            ExpectCutFromFrame(html, QStringLiteral("%1/step-01.png").arg(QString::fromLatin1(view)), width, height);
            ExpectCutFromFrame(html, QStringLiteral("%1/value-01.png").arg(QString::fromLatin1(view)), width, height);
        }
        // The turning scenes' frames are the views' pictures, of the size asked for.
        for (const char* view : {"9.3", "9.4"}) {
            const QDir files(QDir(folder).filePath(QString::fromLatin1(view)));
            EXPECT_TRUE(files.exists(QStringLiteral("turn-36.png"))) << view;
            ExpectCutFromFrame(html, QStringLiteral("%1/turn-01.png").arg(QString::fromLatin1(view)), width, height);
        }
        for (const char* view : {"9.1", "9.2", "9.3", "9.4"}) {
            const QDir files(QDir(folder).filePath(QString::fromLatin1(view)));
            QFile script(files.filePath(QStringLiteral("history.js")));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly));
            const QByteArray text = script.readAll();
            EXPECT_TRUE(text.startsWith("MorventaLesson.addView({")) << view;
            EXPECT_TRUE(text.contains(QStringLiteral("\"size\":[%1,%2]").arg(width).arg(height).toUtf8())) << view;
        }
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("lesson")})
            << "nothing hidden is left beside it";
    }
}

// A lesson makes no sheets: even at a width of which several would not fit side by side, every
// step, value and turning picture is made from a frame of the size asked for, one picture each, cut
// to what it draws and enlarged at most four times.
TEST(SnapshotTool, ALessonMakesEveryPictureAtTheSizeAsked)
{
    const QTemporaryDir scratch;
    const QString wide = scratch.filePath(QStringLiteral("wide"));
    const RunResult made = RunSnapshot({"--lesson", wide, "--size", "3300x31"});
    ASSERT_EQ(made.ExitCode, 0) << made.Errors.toStdString();
    for (const char* file : {"9.1/step-02.png", "9.2/value-05.png", "9.3/step-07.png", "9.4/turn-36.png", "compare-11.png"}) {
        const QImage picture(QDir(wide).filePath(QString::fromLatin1(file)));
        ASSERT_FALSE(picture.isNull()) << file;
        EXPECT_LE(picture.width(), 3300 * 4) << file;
        EXPECT_LE(picture.height(), 31 * 4) << file;
        EXPECT_GT(picture.width(), 0) << file;
    }
}

TEST(SnapshotTool, HelpGoesToStandardOutput)
{
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, {"--help"});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardOutput().contains("--example none|9.1|9.2|9.3|9.4"));
}

} // namespace
