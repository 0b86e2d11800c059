// morventa-snapshot's pictures for slides: without text, cropped to what is drawn, grids of two
// parameters with headings and a title, and labels that grow with the cells.
#include "PictureDiff.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RunSnapshot.h"

#include <cstdio>

namespace {

// The frame's clear colour (1, 1, 0.9) in 8 bits.
const QColor Clear(255, 255, 230);
const QColor Form(0xef, 0xef, 0xef);

class SnapshotSlides : public testing::Test
{
protected:
    QImage Snapshot(const QStringList& arguments, const QString& name)
    {
        const QString output = folder.filePath(name);
        const RunResult result = RunSnapshot(QStringList(arguments) << output);
        EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        return QImage(output).convertToFormat(QImage::Format_RGB32);
    }
    // What differs from the clear colour, found here pixel by pixel.
    static QRect Drawn(const QImage& picture)
    {
        QRect bounds;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != Clear)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Text in the program's control font, centred and wrapped in a place of the form's colour.
    static QImage Text(QSize place, int pixels, const QString& text)
    {
        QImage expected(place, QImage::Format_RGB32);
        expected.fill(Form);
        QPainter painter(&expected);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(expected.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        return expected;
    }
    static bool Dark(const QColor& colour) { return std::max({colour.red(), colour.green(), colour.blue()}) < 128; }

    QTemporaryDir folder;
};

// The title and captions are black; the opaque triangles of 9.2 are pure colours. Without text
// every pixel that held text is the clear colour, and the triangles are untouched.
TEST_F(SnapshotSlides, WithoutTextTheTextsPlacesAreTheClearColour)
{
    const QStringList view{"--example", "9.2", "--values", "20,20,20", "--size", "400x300"};
    const QImage withText = Snapshot(view, "text.png");
    const QImage without = Snapshot(QStringList(view) << "--no-text", "no-text.png");
    ASSERT_EQ(without.size(), withText.size());
    int textPixels = 0;
    int otherChanges = 0;
    int darkLeft = 0;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x) {
            const QColor before = withText.pixelColor(x, y);
            const QColor after = without.pixelColor(x, y);
            darkLeft += Dark(after) ? 1 : 0;
            if (before == after)
                continue;
            if (after == Clear && Dark(before))
                ++textPixels;
            else if (after != Clear)
                ++otherChanges;
        }
    EXPECT_EQ(darkLeft, 0) << "text pixels left without text";
    EXPECT_GT(textPixels, 300) << "the picture with text has its title and captions";
    EXPECT_EQ(otherChanges, 0) << "pixels that are not text changed";
}

// The crop is what differs from the clear colour, grown by 16 pixels times the scale, within the
// picture; the kept part is the uncropped picture's pixel for pixel.
struct CropCase
{
    const char* Name;
    QStringList View;
    int Margin;
};

class SnapshotCrop : public SnapshotSlides, public testing::WithParamInterface<CropCase> {};

TEST_P(SnapshotCrop, KeepsEveryDrawnPixelAndTheMarginOnly)
{
    const CropCase& given = GetParam();
    const QImage whole = Snapshot(given.View, "whole.png");
    const QImage cropped = Snapshot(QStringList(given.View) << "--crop" << "auto", "cropped.png");
    const QRect drawn = Drawn(whole);
    ASSERT_FALSE(drawn.isEmpty());
    const QRect expected = drawn.adjusted(-given.Margin, -given.Margin, given.Margin, given.Margin) & whole.rect();
    std::printf("%s: drawn %d,%d %dx%d, expected crop %dx%d, observed %dx%d\n", given.Name, drawn.x(), drawn.y(),
                drawn.width(), drawn.height(), expected.width(), expected.height(), cropped.width(), cropped.height());
    ASSERT_EQ(cropped.size(), expected.size()) << given.Name;
    EXPECT_EQ(ComparePictures(cropped, whole.copy(expected), 0).Count, 0) << given.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotCrop,
    testing::Values(
        CropCase{"9.4 without text", {"--example", "9.4", "--values", "10,0,0", "--motion", "all", "--angle", "30", "--no-text"}, 16},
        CropCase{"9.3 with text at scale 2",
                 {"--example", "9.3", "--values", "10,0,0", "--size", "300x200", "--scale", "2"}, 32},
        CropCase{"axes alone", {"--axes", "--no-text", "--view", "front-right-top", "--size", "320x240"}, 16},
        // The title reaches the top: the margin stops at the picture's edge.
        CropCase{"title at the edge", {"--size", "200x40"}, 16}),
    [](const testing::TestParamInfo<CropCase>& info) { return std::to_string(info.index); });

// Frames of a turning cube share one crop, the union of what each draws plus the margin.
TEST_F(SnapshotSlides, FramesShareTheUnionOfTheirCrops)
{
    const QStringList view{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--no-text", "--size", "320x240"};
    QRect drawn;
    std::vector<QImage> singles;
    for (const int angle : {0, 90, 180}) {
        singles.push_back(Snapshot(QStringList(view) << "--angle" << QString::number(angle), QStringLiteral("a%1.png").arg(angle)));
        drawn |= Drawn(singles.back());
    }
    const QRect expected = drawn.adjusted(-16, -16, 16, 16) & singles.front().rect();
    const QString frames = folder.filePath("frames");
    const RunResult result =
        RunSnapshot(QStringList(view) << "--vary" << "angle=0:180:90" << "--crop" << "auto" << "--frames" << frames);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    for (int index = 0; index < 3; ++index) {
        const QImage frame =
            QImage(QDir(frames).filePath(QStringLiteral("frame-%1.png").arg(index, 4, 10, QLatin1Char('0'))))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(frame.size(), expected.size()) << "frame " << index;
        EXPECT_EQ(ComparePictures(frame, singles[static_cast<std::size_t>(index)].copy(expected), 0).Count, 0)
            << "frame " << index;
    }
}

// 9.2 over Value1 across and Value2 down, with a title: 160x120 cells, 4-pixel gaps, 13-pixel
// texts in 24-pixel bands, row headings 8 x 13 pixels wide, a 20-pixel bold title in 40 pixels.
TEST_F(SnapshotSlides, GridCellsAreTheSingleSnapshotsUnderTheirHeadings)
{
    const QStringList view{"--example", "9.2", "--size", "160x120"};
    const QImage sheet = Snapshot(QStringList(view) << "--values" << "0,0,10" << "--vary" << "value1=0:20:20" << "--vary" << "value2=0:20:20"
                                                    << "--sheet" << "0" << "--title" << "Drei Dreiecke",
                                  "grid.png");
    const int headingWidth = 8 * 13;
    const int titleHeight = 40;
    ASSERT_EQ(sheet.size(), QSize(headingWidth + 4 + 160 + 4 + 160 + 4, titleHeight + 24 + 4 + 120 + 4 + 120 + 4));
    const QStringList columns{"Value1 = 0 (Alpha 0,00)", "Value1 = 20 (Alpha 1,00)"};
    const QStringList rows{"Value2 = 0 (Alpha 0,00)", "Value2 = 20 (Alpha 1,00)"};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const QImage single = Snapshot(QStringList(view) << "--values" << QStringLiteral("%1,%2,10").arg(column * 20).arg(row * 20),
                                           QStringLiteral("single-%1-%2.png").arg(column).arg(row));
            const QRect cell(headingWidth + 4 + column * 164, titleHeight + 24 + 4 + row * 124, 160, 120);
            EXPECT_EQ(ComparePictures(sheet.copy(cell), single, 0).Count, 0) << "cell " << column << ", " << row;
        }
    for (int column = 0; column < 2; ++column) {
        const QRect heading(headingWidth + 4 + column * 164, titleHeight, 160, 24);
        EXPECT_EQ(ComparePictures(sheet.copy(heading), Text(heading.size(), 13, columns.at(column)), 0).Count, 0)
            << "column heading " << columns.at(column).toStdString();
    }
    for (int row = 0; row < 2; ++row) {
        const QRect heading(4, titleHeight + 24 + 4 + row * 124, headingWidth - 4, 120);
        int dark = 0;
        for (int y = heading.top(); y <= heading.bottom(); ++y)
            for (int x = heading.left(); x <= heading.right(); ++x)
                dark += Dark(sheet.pixelColor(x, y)) ? 1 : 0;
        EXPECT_GT(dark, 40) << "row heading " << rows.at(row).toStdString();
    }
    int titleDark = 0;
    for (int y = 0; y < titleHeight; ++y)
        for (int x = 0; x < sheet.width(); ++x)
            titleDark += Dark(sheet.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(titleDark, 100) << "no title";
}

// At 800x600 a label is 4 % of the cell's height, 24 pixels, in a band of 24 x 24 / 13 pixels.
TEST_F(SnapshotSlides, LabelsGrowWithTheCell)
{
    const QImage sheet = Snapshot({"--example", "9.3", "--vary", "value1=5:5:1", "--sheet", "1"}, "large.png");
    const int band = 44;
    ASSERT_EQ(sheet.size(), QSize(4 + 800 + 4, 4 + 600 + band + 4));
    const QRect label(4, 604, 800, band);
    EXPECT_EQ(ComparePictures(sheet.copy(label), Text(label.size(), 24, "Value1 = 5 (Alpha 0,25)"), 0).Count, 0);
}

// In English the labels say "alpha" with a decimal point, and the angle is an "Angle".
TEST_F(SnapshotSlides, LabelsInEnglish)
{
    const QImage values =
        Snapshot({"--lang", "en", "--example", "9.3", "--size", "160x120", "--vary", "value1=5:5:1", "--sheet", "1"}, "en.png");
    const QRect label(4, 124, 160, 24);
    EXPECT_EQ(ComparePictures(values.copy(label), Text(label.size(), 13, "Value1 = 5 (alpha 0.25)"), 0).Count, 0);
    const QImage angles = Snapshot(
        {"--lang", "en", "--motion", "y", "--size", "160x120", "--vary", "angle=45:45:1", "--sheet", "1"}, "en-angle.png");
    EXPECT_EQ(ComparePictures(angles.copy(label), Text(label.size(), 13, QStringLiteral("Angle 45\u00b0")), 0).Count, 0);
}

// The history as JSON: one object in the stated form, whose final colour is the PNG's pixel of the
// same options, in device pixels with --scale; the German lines name the steps.
TEST_F(SnapshotSlides, PixelHistoryIsThePicturesPixel)
{
    const QStringList view{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--angle", "60", "--scale", "2",
                           "--size", "400x300"};
    const QImage picture = Snapshot(view, "history.png");
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, QStringList(view) << "--pixel" << "400,300" << "--json");
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QByteArray output = tool.readAllStandardOutput();
    QJsonParseError error{};
    const QJsonObject history = QJsonDocument::fromJson(output, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << output.toStdString();
    EXPECT_EQ(history.value("pixel").toArray(), (QJsonArray{400, 300}));
    EXPECT_EQ(history.value("clear").toArray(), (QJsonArray{255, 255, 230}));
    const QColor pixel = picture.pixelColor(400, 300);
    EXPECT_EQ(history.value("final").toArray(), (QJsonArray{pixel.red(), pixel.green(), pixel.blue()}));
    const QJsonArray fragments = history.value("fragments").toArray();
    ASSERT_FALSE(fragments.isEmpty());
    for (const QJsonValue& value : fragments) {
        const QJsonObject fragment = value.toObject();
        // A blended fragment also names its factors and equations.
        QStringList keys{"after", "alpha", "before", "blended", "depth", "depth_test", "face", "face_seen", "id", "index",
                         "side", "source", "step"};
        if (fragment.value("blended").toBool())
            keys.insert(3, "blend");
        EXPECT_EQ(fragment.keys(), keys);
        EXPECT_TRUE(fragment.value("alpha").isDouble());
        EXPECT_TRUE(fragment.value("blended").isBool());
        // The cube's fragments carry their face's number and where it is seen, the sphere's their side,
        // the others neither.
        const QString id = fragment.value("id").toString();
        EXPECT_EQ(fragment.value("face").isDouble(), id == QLatin1String("cube")) << id.toStdString();
        EXPECT_EQ(fragment.value("face_seen").isString(), id == QLatin1String("cube")) << id.toStdString();
        EXPECT_EQ(fragment.value("side").isString(), id == QLatin1String("sphere")) << id.toStdString();
    }
    EXPECT_EQ(history.value("truncated"), QJsonValue(false));
    EXPECT_EQ(history.keys(), (QStringList{"clear", "final", "fragments", "pixel", "sorted", "truncated"}));
    EXPECT_EQ(fragments.first().toObject().value("id").toString(), QStringLiteral("sphere"));
    EXPECT_EQ(fragments.first().toObject().value("side").toString(), QStringLiteral("front"));
    EXPECT_EQ(fragments.first().toObject().value("step").toString(), QStringLiteral("Kugel, Vorderseite"));
    EXPECT_EQ(fragments.last().toObject().value("after").toArray(), history.value("final").toArray());

    QProcess lines;
    lines.start(MORVENTA_SNAPSHOT, QStringList(view) << "--pixel" << "400,300");
    ASSERT_TRUE(lines.waitForFinished(60000));
    const QString text = QString::fromLocal8Bit(lines.readAllStandardOutput());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Pixel (400, 300), Hintergrund (255, 255, 230)\n1. Kugel, Vorderseite\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("W\u00fcrfel, Fl\u00e4che "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nEndfarbe (%1, %2, %3)\nVon hinten nach vorn gemischt (")
                                  .arg(pixel.red())
                                  .arg(pixel.green())
                                  .arg(pixel.blue())))
        << text.toStdString();
}

// The frame step by step: 9.3 draws its title, its captions, the sphere and the cube's six faces,
// each face a step of its own. The first state is the title alone, as the picture without an
// example shows it; the last is the whole frame; the labels number the steps, number the faces in
// their drawing order, name them by where the viewer sees them and give the blended cube its alpha.
TEST_F(SnapshotSlides, StepsBuildTheFrame)
{
    const QStringList view{"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--angle", "60", "--size", "400x300"};
    const QImage titleAlone = Snapshot({"--size", "400x300"}, "title.png");
    const QImage whole = Snapshot(view, "whole.png");
    const QString frames = folder.filePath("steps");
    const RunResult result = RunSnapshot(QStringList(view) << "--vary" << "step" << "--frames" << frames);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    EXPECT_EQ(QDir(frames).entryList(QDir::Files).size(), 9);
    const auto frame = [&frames](int index) {
        return QImage(QDir(frames).filePath(QStringLiteral("frame-%1.png").arg(index, 4, 10, QLatin1Char('0'))))
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(ComparePictures(frame(0), titleAlone, 0).Count, 0) << "the first step is the title alone";
    EXPECT_EQ(ComparePictures(frame(8), whole, 0).Count, 0) << "the last step is the whole frame";
    EXPECT_GT(ComparePictures(frame(2), whole, 0).Count, 100) << "the cube comes after the sphere";
    EXPECT_GT(ComparePictures(frame(3), frame(2), 0).Count, 100) << "the cube's first face is a step of its own";

    const QImage sheet = Snapshot(QStringList(view) << "--vary" << "step" << "--sheet" << "9", "steps.png");
    // Turned by 60 degrees about y, the cube's own front (drawn first) is seen on the right.
    const QStringList labels{"1. Titel", "2. Beschriftung", "3. Kugel",
                             "4. W\u00fcrfel, Fl\u00e4che 1 (rechts) (Alpha 0,50)", "5. W\u00fcrfel, Fl\u00e4che 2 (hinten) (Alpha 0,50)",
                             "6. W\u00fcrfel, Fl\u00e4che 3 (oben) (Alpha 0,50)", "7. W\u00fcrfel, Fl\u00e4che 4 (vorn) (Alpha 0,50)",
                             "8. W\u00fcrfel, Fl\u00e4che 5 (unten) (Alpha 0,50)", "9. W\u00fcrfel, Fl\u00e4che 6 (links) (Alpha 0,50)"};
    for (int index = 0; index < 9; ++index) {
        const QRect label(4 + index * 404, 304, 400, 24);
        EXPECT_EQ(ComparePictures(sheet.copy(label), Text(label.size(), 13, labels.at(index)), 0).Count, 0)
            << labels.at(index).toStdString();
    }
}

} // namespace
