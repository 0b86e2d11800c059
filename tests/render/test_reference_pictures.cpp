// Every view of tests/reference/cases.txt rendered as morventa-snapshot renders it, compared whole
// with its reviewed reference picture.
#include "PictureDiff.h"
#include "RenderSnapshot.h"
#include "SnapshotOptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// llvmpipe renders the same bytes on every run; 2/255 leaves room for a last-bit difference in
// lighting or blending on another CPU, and nothing else: a colour 4/255 off over a region, a glyph,
// a font size or a one-unit move all change pixels by far more, and no pixel may differ beyond it.
constexpr int ChannelTolerance = 2;

struct ReferenceCase
{
    std::string Name;
    QStringList Arguments;
};

std::vector<ReferenceCase> LoadCases()
{
    std::vector<ReferenceCase> cases;
    QFile file(QStringLiteral(MORVENTA_REFERENCE_DIR "/cases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString name = words.takeFirst();
        cases.push_back({name.toStdString(), words});
    }
    return cases;
}

class ReferencePicture : public testing::TestWithParam<ReferenceCase>
{
protected:
    static std::unique_ptr<TOffscreenRenderer> renderer;
    static QSize rendererSize;
    static double rendererScale;

    static TOffscreenRenderer& RendererFor(const TSnapshotView& options)
    {
        const QSize size = options.PixelSize();
        if (!renderer || rendererSize != size || rendererScale != options.Scale) {
            renderer.reset();
            TViewState discarded;
            renderer = std::make_unique<TOffscreenRenderer>(size.width(), size.height(), discarded, options.Scale);
            rendererSize = size;
            rendererScale = options.Scale;
        }
        return *renderer;
    }
    static void TearDownTestSuite() { renderer.reset(); }
};

std::unique_ptr<TOffscreenRenderer> ReferencePicture::renderer;
QSize ReferencePicture::rendererSize;
double ReferencePicture::rendererScale = 1.0;

TEST(ReferencePictureTable, IsThere)
{
    EXPECT_GE(LoadCases().size(), 30U) << "tests/reference/cases.txt is missing or short";
}

TEST_P(ReferencePicture, MatchesTheReviewedPicture)
{
    const ReferenceCase& given = GetParam();
    QString error;
    const auto options = ParseSnapshotArguments(given.Arguments + QStringList{QStringLiteral("unused.png")}, error);
    ASSERT_TRUE(options) << given.Name << ": " << error.toStdString();

    TOffscreenRenderer& offscreen = RendererFor(options->View);
    ASSERT_EQ(offscreen.SetUpProblems(), "");
    const QImage rendered = RenderSnapshot(offscreen, options->View);

    const QString referencePath = QStringLiteral(MORVENTA_REFERENCE_DIR "/%1.png").arg(QString::fromStdString(given.Name));
    const QImage reference(referencePath);
    ASSERT_FALSE(reference.isNull()) << "no reference picture " << referencePath.toStdString()
                                     << "; make it with scripts/update-reference-pictures";

    const PictureDifference difference = ComparePictures(rendered, reference, ChannelTolerance);
    if (difference.Count == 0)
        return;
    const QDir failures(QStringLiteral(MORVENTA_FAILURE_DIR));
    failures.mkpath(QStringLiteral("."));
    const QString renderedPath = failures.filePath(QString::fromStdString(given.Name + "-rendered.png"));
    const QString differencePath = failures.filePath(QString::fromStdString(given.Name + "-difference.png"));
    rendered.save(renderedPath);
    difference.Picture.save(differencePath);
    const QRect& box = difference.Box;
    ADD_FAILURE() << given.Name << ": " << difference.Count << " pixels differ by more than " << ChannelTolerance
                  << "/255, within x " << box.left() << ".." << box.right() << ", y " << box.top() << ".."
                  << box.bottom() << "\n  reference:  " << referencePath.toStdString()
                  << "\n  rendered:   " << renderedPath.toStdString()
                  << "\n  difference: " << differencePath.toStdString();
}

// The tool itself, started with no display server at all: the same bytes as the reviewed pictures.
TEST_P(ReferencePicture, ToolWithoutADisplayServerDrawsTheSameBytes)
{
    const ReferenceCase& given = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("picture.png"));
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(MORVENTA_SNAPSHOT), given.Arguments + QStringList{output});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << given.Name << ": " << tool.readAllStandardError().toStdString();
    const QImage reference(QStringLiteral(MORVENTA_REFERENCE_DIR "/%1.png").arg(QString::fromStdString(given.Name)));
    const PictureDifference difference = ComparePictures(QImage(output), reference, 0);
    EXPECT_EQ(difference.Count, 0) << given.Name << ": pixels differ within x " << difference.Box.left() << ".."
                                   << difference.Box.right() << ", y " << difference.Box.top() << ".."
                                   << difference.Box.bottom();
}

std::string CaseName(const testing::TestParamInfo<ReferenceCase>& info)
{
    std::string name = info.param.Name;
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ReferencePicture, testing::ValuesIn(LoadCases()), CaseName);

} // namespace
