// morventa-snapshot's sheets, animations and frame sequences: each picture equals the single
// snapshot of its state, and bad series leave nothing behind.
#include "PictureDiff.h"
#include "SheetLayout.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RunSnapshot.h"

#include <webp/demux.h>

#include <vector>

namespace {

// 9.3 turning about y in three states, small enough to be quick.
const QStringList View{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--size", "160x120"};
// The order is shared: position i here, in Labels and in singles stands for the same state, and
// the sheet cells, animation frames and frame files are checked by that position. It must also
// match what "angle=0:90:45" yields, which counts both ends: 0, 45, 90.
const int Angles[] = {0, 45, 90};
// German, because View passes no --lang; a run with another language would need other texts here.
const QStringList Labels{QStringLiteral("Winkel 0\u00b0"), QStringLiteral("Winkel 45\u00b0"),
                         QStringLiteral("Winkel 90\u00b0")};

// Renders the reference pictures once for the whole suite, each by its own run without --vary. The
// tests then hold a series output against pictures that did not come from a series run, so a state
// drawn wrongly only within a series shows up.
class SnapshotSeries : public testing::Test
{
protected:
    // An ASSERT in here ends the set-up early and marks the suite as failed. The pictures are
    // appended in the order of Angles, which lets the tests index singles by state.
    static void SetUpTestSuite()
    {
        singles = new std::vector<QImage>;
        for (const int angle : Angles) {
            const QString output = folder->filePath(QStringLiteral("single-%1.png").arg(angle));
            // View is const and shared, so each run appends to a copy of it. The angle is given
            // directly here, where the series tests reach the same state through --vary.
            ASSERT_EQ(RunSnapshot(QStringList(View) << "--angle" << QString::number(angle) << output).ExitCode, 0);
            singles->push_back(QImage(output));
        }
    }
    static void TearDownTestSuite()
    {
        delete singles;
        singles = nullptr;
    }
    // Returns an AssertionResult instead of asserting itself, so the failure is reported at the
    // caller's EXPECT_TRUE, with the pixel count and the caller's word for the picture.
    static testing::AssertionResult Same(const QImage& picture, const QImage& single, const char* what)
    {
        // The last argument is 0 since PNG sheets, PNG frames and the animation are all expected
        // to give back the single snapshot's exact pixels. An output in a lossy format would need
        // a looser comparison.
        const PictureDifference difference = ComparePictures(picture, single, 0);
        if (difference.Count == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << what << ": " << difference.Count << " pixels differ from the single snapshot";
    }

    // Made during static initialization, so it exists before SetUpTestSuite writes into it, and
    // removed with its contents when the program ends. All tests of the suite write here, so each
    // needs an output name of its own.
    static inline std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    // Owned by the suite: filled in SetUpTestSuite, deleted in TearDownTestSuite, and only read by
    // the tests in between.
    static inline std::vector<QImage>* singles = nullptr;
};

TEST_F(SnapshotSeries, SheetCellsAreTheSingleSnapshotsWithTheirLabels)
{
    const QString output = folder->filePath("sheet.png");
    // Three states in two columns take two rows, which leaves the fourth cell empty; that cell is
    // checked at the end.
    const RunResult result = RunSnapshot(QStringList(View) << "--vary" << "angle=0:90:45" << "--sheet" << "2" << output);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    // The expected label below is painted in RGB32 too, so both sides of that comparison have the
    // same pixel format.
    const QImage sheet = QImage(output).convertToFormat(QImage::Format_RGB32);
    // Two columns of 160 x 120 cells, each with a 24-pixel label below, 4-pixel gaps around all.
    ASSERT_EQ(sheet.size(), QSize(4 + 160 + 4 + 160 + 4, 4 + 120 + 24 + 4 + 120 + 24 + 4));
    // The steps are cell plus gap: 160 + 4 = 164 across and 120 + 24 + 4 = 148 down. Index 2 is
    // column 0, row 1, at (4, 152); index 3, the empty cell, is at (168, 152).
    const auto cellAt = [](int index) { return QRect(4 + (index % 2) * 164, 4 + (index / 2) * 148, 160, 120); };
    // Starts directly under the cell with no gap: for index 1 the cell is at (168, 4) and its
    // label at (168, 124).
    const auto labelAt = [&cellAt](int index) { return QRect(cellAt(index).left(), cellAt(index).top() + 120, 160, 24); };
    // A document's colours, whatever the desktop: the form's light face and black text.
    const QColor form(0xef, 0xef, 0xef);
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(Same(sheet.copy(cellAt(index)), singles->at(static_cast<std::size_t>(index)),
                         qPrintable(Labels.at(index))));
        // The label as the program's control font writes it, centred on the form's colour.
        QImage label(labelAt(index).size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the fill must come before the text. The glyphs'
        // smoothed edges also blend with this colour, and another background would change them.
        label.fill(form);
        QPainter painter(&label);
        QFont font(QStringLiteral("Arial"));
        // A size in pixels does not depend on the screen's resolution, as a size in points would.
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(label.rect(), Qt::AlignCenter, Labels.at(index));
        // Drawing must be finished before the comparison reads the image.
        painter.end();
        EXPECT_EQ(ComparePictures(sheet.copy(labelAt(index)), label, 0).Count, 0)
            << "the label under cell " << index << " is not \"" << Labels.at(index).toStdString() << "\"";
    }
    // The gaps, the right and bottom edges and the empty fourth cell are the form's colour.
    for (const QPoint gap : {QPoint(1, 1), QPoint(165, 50), QPoint(sheet.width() - 2, 50),
                             QPoint(50, sheet.height() - 2), cellAt(3).center()})
        EXPECT_EQ(sheet.pixelColor(gap), form) << gap.x() << ", " << gap.y();
}

// A label wider than its cell is drawn smaller, whole, not cut at the cell's edges.
TEST_F(SnapshotSeries, LongLabelsFitNarrowCells)
{
    const QString output = folder->filePath("narrow.png");
    // The longer of the two view names comes first, so its label is the one under the first cell,
    // where the scan below looks.
    const RunResult result = RunSnapshot({"--size", "60x45", "--vary", "view=front-right-top,front", "--sheet", "2", output});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QImage sheet = QImage(output).convertToFormat(QImage::Format_RGB32);
    // The first label, "Blick von vorn, rechts, oben", under the first cell at (4, 4 + 45).
    const QRect label(4, 49, 60, 24);
    // The bounds start crossed, left at 63 and right at 4, and close in on the dark pixels found.
    // If there are none they stay crossed, and the ASSERT_LE after the loop fails instead of
    // passing an empty label.
    int left = label.right();
    int right = label.left();
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128) {
                // Gray below 128 counts as text. The form's colour, 0xef or 239, does not, nor do
                // the faintest pixels of smoothed glyph edges.
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LE(left, right) << "no label drawn";
    // Strict on both sides: the label covers columns 4 to 63, and text in either of those
    // outermost columns is taken as cut off. The text must lie within 5 to 62.
    EXPECT_GT(left, label.left()) << "the label is cut at the left";
    EXPECT_LT(right, label.right()) << "the label is cut at the right";
}

TEST_F(SnapshotSeries, AnimationDecodesToTheSingleSnapshotsLoopingAtItsRate)
{
    const QString output = folder->filePath("turning.webp");
    const RunResult result =
        RunSnapshot(QStringList(View) << "--vary" << "angle=0:90:45" << "--fps" << "4" << "--animate" << output);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only points into bytes and copies nothing, so bytes must stay alive and unchanged until the
    // decoder is deleted.
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
    WebPAnimDecoderOptions options;
    // Fills in the defaults and therefore has to run before color_mode is set; it returns 0 when
    // header and library do not fit together.
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    // Gives the byte order that Format_RGBA8888 expects where the decoded frames are wrapped
    // below.
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(decoder, nullptr) << "not an animated WebP";
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(info.frame_count, 3U);
    EXPECT_EQ(info.loop_count, 0U) << "loops for ever";
    EXPECT_EQ(QSize(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height)), QSize(160, 120));
    int frame = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        // The decoder owns this buffer and reuses it for the next frame, so it is neither freed
        // here nor kept beyond the iteration.
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &pixels, &timestamp));
        // Stops before singles is indexed past its three pictures if the file holds more frames
        // than expected.
        ASSERT_LT(frame, 3);
        // A frame's timestamp is when it ends: 250 ms each at 4 frames a second.
        EXPECT_EQ(timestamp, 250 * (frame + 1)) << "frame " << frame;
        // Wraps the decoder's buffer without copying, with 160 * 4 = 640 bytes a row. The
        // comparison has to happen before the next frame is fetched.
        const QImage decoded(pixels, 160, 120, 160 * 4, QImage::Format_RGBA8888);
        EXPECT_TRUE(Same(decoded, singles->at(static_cast<std::size_t>(frame)), "decoded frame"));
        ++frame;
    }
    // The loop alone would accept a file that ends early; this catches missing frames.
    EXPECT_EQ(frame, 3);
    WebPAnimDecoderDelete(decoder);
}

TEST_F(SnapshotSeries, FramesAreTheSingleSnapshotsNumberedInOrder)
{
    // Not created beforehand: the tool has to make the folder itself.
    const QString directory = folder->filePath("frames");
    const RunResult result = RunSnapshot(QStringList(View) << "--vary" << "angle=0:90:45" << "--frames" << directory);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    // entryList sorts by name, and the four-digit padding makes name order the order of the
    // states.
    EXPECT_EQ(QDir(directory).entryList(QDir::Files),
              (QStringList{"frame-0000.png", "frame-0001.png", "frame-0002.png"}));
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(Same(QImage(QDir(directory).filePath(QStringLiteral("frame-%1.png").arg(index, 4, 10, QLatin1Char('0')))),
                         singles->at(static_cast<std::size_t>(index)), "frame"));
    // Written to a pipe, not a terminal: no progress lines.
    EXPECT_FALSE(result.Errors.contains(QStringLiteral("frame"))) << result.Errors.toStdString();
}

// One command line that must be refused or fail, with what the user is to see. A new case needs
// only a new row in the table below.
struct BadSeries
{
    // Used only in failure messages, to tell which row failed.
    const char* Name;
    // Rows that write no file, such as the --pixel ones, may leave TARGET out.
    QStringList Arguments;  // "TARGET" stands for a path in a fresh folder
    // 2 where the command line itself is refused; 1 where it is accepted but the run cannot
    // deliver, as with a missing folder, a picture without steps or nothing to crop.
    int ExitCode;
    // A part of the English message that shows the right fault was found, since the exit code
    // alone would also accept a refusal for another reason.
    const char* Named;
};

// Separate from SnapshotSeries, as these cases need no reference pictures, and each gets a folder
// of its own to be found empty.
class BadSeriesInput : public testing::TestWithParam<BadSeries> {};

TEST_P(BadSeriesInput, OneLineAndNothingLeft)
{
    const BadSeries& given = GetParam();
    QTemporaryDir scratch;
    // A copy, because the parameter is const and the replacement below works in place.
    QStringList arguments = given.Arguments;
    // Replaces the word inside an argument too: "TARGET/no/a.webp" becomes a path in a folder "no"
    // that does not exist.
    arguments.replaceInStrings(QStringLiteral("TARGET"), scratch.path());
    // The wording checked is the English catalogue's.
    const RunResult result = RunSnapshot(QStringList{"--lang", "en"} + arguments);
    EXPECT_EQ(result.ExitCode, given.ExitCode) << given.Name << ": " << result.Errors.toStdString();
    // Counts the program's prefix, so both a silent failure and a second message fail the test.
    EXPECT_EQ(result.Errors.count(QStringLiteral("morventa-snapshot:")), 1) << given.Name << ": " << result.Errors.toStdString();
    EXPECT_TRUE(result.Errors.contains(QString::fromUtf8(given.Named))) << given.Name << ": " << result.Errors.toStdString();
    // The Hidden filter matters: without it, a work file with a leading dot left by the run would
    // go unnoticed.
    EXPECT_TRUE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << given.Name << ": left " << QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
}

// Several rows sit just past a limit. 361 words exceed 360 by one; 20 values by 19 make 380
// states; 2147483648 is one more than a signed 32-bit number holds; a 100x50 picture at scale 2
// has rows 0 to 99, so row 100 is the first outside. Above 16777216 a float holds only even whole
// numbers, so 16777219 rounds to 16777220 and meets the next angle. The cases are numbered by
// position, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSeriesInput,
    testing::Values(
        BadSeries{"step 0", {"--motion", "y", "--vary", "angle=0:90:0", "--sheet", "2", "TARGET/sheet.png"}, 2, "step must not be 0"},
        BadSeries{"step of the wrong sign", {"--vary", "value1=0:20:-5", "--animate", "TARGET/a.webp"}, 2, "goes away"},
        BadSeries{"too many states", {"--motion", "y", "--vary", "angle=0:3600:1", "--frames", "TARGET/frames"}, 2, "at most 360"},
        BadSeries{"unknown name", {"--vary", "colour=0:1:1", "--sheet", "2", "TARGET/sheet.png"}, 2, "NAME one of"},
        BadSeries{"unknown word", {"--vary", "view=front,back", "--sheet", "2", "TARGET/sheet.png"}, 2, "\"back\""},
        BadSeries{"range beyond 32 bits", {"--vary", "value2=0:2147483648:1", "--sheet", "2", "TARGET/s.png"}, 2, "value2"},
        BadSeries{"vary into one picture", {"--motion", "y", "--vary", "angle=0:90:45", "TARGET/one.png"}, 2, "--sheet"},
        BadSeries{"two outputs", {"--animate", "TARGET/a.webp", "--frames", "TARGET/frames"}, 2, "more than one output"},
        BadSeries{"sheet too wide", {"--size", "8000x10", "--motion", "y", "--vary", "angle=0:90:45", "--sheet", "3", "TARGET/s.png"}, 2,
                  "--sheet"},
        BadSeries{"frame rate 0", {"--fps", "0", "--animate", "TARGET/a.webp"}, 2, "--fps"},
        BadSeries{"sheet into a missing folder", {"--motion", "y", "--vary", "angle=0:90:45", "--sheet", "2", "TARGET/no/sheet.png"}, 1,
                  "cannot write"},
        BadSeries{"animation into a missing folder", {"--motion", "y", "--vary", "angle=0:90:45", "--animate", "TARGET/no/a.webp"}, 1,
                  "cannot write"},
        BadSeries{"angle beyond 64 bits", {"--angle", "-9223372036854775808", "TARGET/a.png"}, 2, "--angle"},
        BadSeries{"range from the lowest 64-bit angle",
                  {"--motion", "y", "--vary", "angle=-9223372036854775808:10000000000:1", "--frames", "TARGET/f"}, 2,
                  "angle"},
        BadSeries{"angles that a float draws alike",
                  {"--motion", "y", "--vary", "angle=16777217:16777221:1", "--frames", "TARGET/f"}, 2,
                  "16777219 and 16777220 would both be drawn at 16777220 degrees"},
        BadSeries{"361 words", {"--vary", "example=" + QStringList(361, "none").join(','), "--frames", "TARGET/f"}, 2,
                  "at most 360"},
        BadSeries{"a word with one dash", {"-x", "TARGET/a.png"}, 2, "unknown option -x"},
        BadSeries{"a third --vary",
                  {"--motion", "y", "--vary", "angle=0:90:45", "--vary", "value1=0:2:1", "--vary", "value2=0:2:1",
                   "--frames", "TARGET/f"}, 2, "given three times"},
        BadSeries{"one parameter down and across", {"--vary", "value1=0:2:1", "--vary", "value1=0:4:2", "--frames", "TARGET/f"},
                  2, "given twice"},
        BadSeries{"a grid with other columns",
                  {"--vary", "value1=0:2:1", "--vary", "value2=0:4:2", "--sheet", "2", "TARGET/s.png"}, 2, "give 0 or 3"},
        BadSeries{"a grid of too many states",
                  {"--vary", "value1=0:19:1", "--vary", "value2=0:18:1", "--frames", "TARGET/f"}, 2, "380 states"},
        BadSeries{"no columns for one --vary", {"--vary", "value1=0:2:1", "--sheet", "0", "TARGET/s.png"}, 2, "--sheet"},
        BadSeries{"a title without a sheet", {"--title", "T", "TARGET/a.png"}, 2, "--title"},
        BadSeries{"a crop not auto", {"--crop", "10", "TARGET/a.png"}, 2, "--crop"},
        BadSeries{"an animation of another format", {"--animate", "TARGET/a.avi"}, 2, ".webp, .gif or .mp4"},
        BadSeries{"a pixel history into a file", {"--pixel", "1,1", "TARGET/a.png"}, 2, "writes no picture"},
        BadSeries{"a pixel history of states", {"--pixel", "1,1", "--vary", "value1=0:2:1", "--frames", "TARGET/f"}, 2,
                  "writes no picture"},
        BadSeries{"a pixel outside the picture", {"--size", "100x50", "--scale", "2", "--pixel", "10,100"}, 2,
                  "outside the picture of 200x100"},
        BadSeries{"a pixel that is no pixel", {"--pixel", "-1,5"}, 2, "--pixel"},
        BadSeries{"JSON without a pixel", {"--json", "TARGET/a.png"}, 2, "--json"},
        BadSeries{"steps in a grid", {"--vary", "step", "--vary", "value1=0:2:1", "--frames", "TARGET/f"}, 2, "--vary step"},
        BadSeries{"steps of nothing", {"--no-text", "--vary", "step", "--frames", "TARGET/f"}, 1, "no steps"},
        BadSeries{"a crop of nothing", {"--crop", "auto", "--no-text", "TARGET/a.png"}, 1, "nothing is drawn"},
        BadSeries{"a sheet without --vary", {"--sheet", "2", "TARGET/s.png"}, 2, "without it"},
        BadSeries{"angles without motion", {"--vary", "angle=0:90:45", "--frames", "TARGET/f"}, 2, "--motion none"},
        BadSeries{"a title that is an option", {"--vary", "value1=0:2:1", "--sheet", "2", "--title", "--no-text", "TARGET/s.png"},
                  2, "--title=--no-text"},
        BadSeries{"a sheet twice", {"--vary", "value1=0:2:1", "--sheet", "2", "--sheet", "3", "TARGET/s.png"}, 2,
                  "--sheet given twice"},
        BadSeries{"an animation twice", {"--vary", "value1=0:2:1", "--animate", "TARGET/a.webp", "--animate", "TARGET/b.webp"}, 2,
                  "--animate given twice"},
        BadSeries{"a frame rate without an animation", {"--vary", "value1=0:2:1", "--fps", "25", "--frames", "TARGET/f"}, 2,
                  "give --animate FILE"},
        // Viewers play GIF delays below 2/100 s at 1/10 s: 60 fps would play about 2.8 times too slowly.
        BadSeries{"a GIF above 50 frames a second", {"--vary", "value1=0:2:1", "--fps", "60", "--animate", "TARGET/a.gif"}, 2,
                  "at most 50 frames a second"}));

} // namespace
