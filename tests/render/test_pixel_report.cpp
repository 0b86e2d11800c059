// A pixel's history in words and as JSON, from histories stated here: no display and no GL.
#include "GLBodies.h"
#include "Language.h"
#include "PixelReport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

// A fragment as a replay reports it.
TFragment Fragment(int index, TDrawStep step, int face, TSide side, TRgb before, TRgb source, float alpha, TDepthTest depth,
                   bool blended, TRgb after)
{
    TFragment fragment;
    fragment.Index = index;
    fragment.Step = step;
    fragment.Face = face;
    fragment.Side = side;
    fragment.Before = before;
    fragment.Source = source;
    fragment.Alpha = alpha;
    fragment.Depth = depth;
    fragment.Blended = blended;
    fragment.After = after;
    return fragment;
}

// Every fragment at the depth buffer's middle step, 2^23 of 2^24 - 1: the fraction 0.50000003.
TPixelHistory History(int x, int y, TRgb final, std::vector<TFragment> fragments, TRgb sorted)
{
    TPixelHistory history;
    history.X = x;
    history.Y = y;
    history.Clear = {255, 255, 230};
    history.Final = final;
    history.Fragments = std::move(fragments);
    for (TFragment& fragment : history.Fragments)
        fragment.WindowDepth = 1U << 23;
    history.Sorted = sorted;
    return history;
}

// The 9.1 pixel where blue at alpha 0.5 is drawn over red: GL keeps the alpha as 128/255.
TPixelHistory Example91()
{
    return History(360, 340, {127, 0, 128},
                   {Fragment(1, TDrawStep::RedTriangle, -1, TSide::None, {255, 255, 230}, {255, 0, 0}, 1.0F, TDepthTest::Off,
                             true, {255, 0, 0}),
                    Fragment(2, TDrawStep::BlueTriangle, -1, TSide::None, {255, 0, 0}, {0, 0, 255}, 0.5F, TDepthTest::Off, true,
                             {127, 0, 128})},
                   {127, 0, 128});
}

// A sphere's back side behind its front, a cube face shut out, and a triangle whose value gives an
// alpha above 1, which GL clamps: its factor is 1 and the alpha shown 1,00.
TPixelHistory Mixed()
{
    return History(7, 9, {0, 255, 0},
                   {Fragment(1, TDrawStep::Sphere, -1, TSide::Front, {255, 255, 230}, {255, 61, 61}, 1.0F, TDepthTest::Passed,
                             false, {255, 61, 61}),
                    Fragment(2, TDrawStep::Sphere, -1, TSide::Back, {255, 61, 61}, {255, 61, 61}, 1.0F, TDepthTest::Failed,
                             false, {255, 61, 61}),
                    Fragment(3, TDrawStep::Cube, 6, TSide::None, {255, 61, 61}, {0, 255, 0}, 0.5F, TDepthTest::Failed, true,
                             {255, 61, 61}),
                    Fragment(4, TDrawStep::GreenTriangle, -1, TSide::None, {255, 61, 61}, {0, 255, 0}, 1.5F,
                             TDepthTest::Passed, true, {0, 255, 0})},
                   {255, 61, 61});
}

// The application that the English catalogue is installed into; German again afterwards.
class HistoryWording : public testing::Test
{
protected:
    void SetUp() override { InstallLanguage(TLanguage::German); }
    void TearDown() override { InstallLanguage(TLanguage::German); }

    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
};

TEST_F(HistoryWording, GermanLinesWithTheirNumbers)
{
    EXPECT_EQ(HistoryText(Example91()).toStdString(),
              "Pixel (360, 340), Hintergrund (255, 255, 230)\n"
              "1. rotes Dreieck\n"
              "   vorher (255, 255, 230), Fragment (255, 0, 0), Alpha 1,00, Tiefe 0,50000003\n"
              "   Tiefentest aus, gemischt: 1,000 \u00b7 (255, 0, 0) + 0,000 \u00b7 (255, 255, 230) = (255, 0, 0) + (0, 0, 0) = (255, 0, 0)\n"
              "   nachher (255, 0, 0)\n"
              "2. blaues Dreieck\n"
              "   vorher (255, 0, 0), Fragment (0, 0, 255), Alpha 0,50, Tiefe 0,50000003\n"
              "   Tiefentest aus, gemischt: 0,502 \u00b7 (0, 0, 255) + 0,498 \u00b7 (255, 0, 0) = (0, 0, 128) + (127, 0, 0) = (127, 0, 128)\n"
              "   nachher (127, 0, 128)\n"
              "Endfarbe (127, 0, 128)\n"
              "Von hinten nach vorn gemischt (127, 0, 128): gleich der Endfarbe\n");
    EXPECT_EQ(HistoryText(Mixed()).toStdString(),
              "Pixel (7, 9), Hintergrund (255, 255, 230)\n"
              "1. Kugel, Vorderseite\n"
              "   vorher (255, 255, 230), Fragment (255, 61, 61), Alpha 1,00, Tiefe 0,50000003\n"
              "   Tiefentest bestanden, nicht gemischt\n"
              "   nachher (255, 61, 61)\n"
              "2. Kugel, R\u00fcckseite\n"
              "   vorher (255, 61, 61), Fragment (255, 61, 61), Alpha 1,00, Tiefe 0,50000003\n"
              "   Tiefentest nicht bestanden, Farbe bleibt\n"
              "   nachher (255, 61, 61)\n"
              "3. W\u00fcrfel, Fl\u00e4che 6 (hinten)\n"
              "   vorher (255, 61, 61), Fragment (0, 255, 0), Alpha 0,50, Tiefe 0,50000003\n"
              "   Tiefentest nicht bestanden, Farbe bleibt\n"
              "   nachher (255, 61, 61)\n"
              "4. gr\u00fcnes Dreieck\n"
              "   vorher (255, 61, 61), Fragment (0, 255, 0), Alpha 1,00, Tiefe 0,50000003\n"
              "   Tiefentest bestanden, gemischt: 1,000 \u00b7 (0, 255, 0) + 0,000 \u00b7 (255, 61, 61) = (0, 255, 0) + (0, 0, 0) = (0, 255, 0)\n"
              "   nachher (0, 255, 0)\n"
              "Endfarbe (0, 255, 0)\n"
              "Von hinten nach vorn gemischt (255, 61, 61): bis zu 255 von der Endfarbe entfernt\n");
}

TEST_F(HistoryWording, EnglishLinesWithTheirNumbers)
{
    ASSERT_TRUE(InstallLanguage(TLanguage::English));
    EXPECT_EQ(HistoryText(Example91()).toStdString(),
              "Pixel (360, 340), background (255, 255, 230)\n"
              "1. red triangle\n"
              "   before (255, 255, 230), fragment (255, 0, 0), alpha 1.00, depth 0.50000003\n"
              "   depth test off, blended: 1.000 \u00b7 (255, 0, 0) + 0.000 \u00b7 (255, 255, 230) = (255, 0, 0) + (0, 0, 0) = (255, 0, 0)\n"
              "   after (255, 0, 0)\n"
              "2. blue triangle\n"
              "   before (255, 0, 0), fragment (0, 0, 255), alpha 0.50, depth 0.50000003\n"
              "   depth test off, blended: 0.502 \u00b7 (0, 0, 255) + 0.498 \u00b7 (255, 0, 0) = (0, 0, 128) + (127, 0, 0) = (127, 0, 128)\n"
              "   after (127, 0, 128)\n"
              "final colour (127, 0, 128)\n"
              "blended from back to front (127, 0, 128): the same as the final colour\n");
    const QString mixed = HistoryText(Mixed());
    for (const char* line : {"1. sphere, front side\n", "2. sphere, back side\n", "3. cube, face 6 (back)\n",
                             "   depth test failed, the colour stays\n", "   before (255, 61, 61), fragment (0, 255, 0), alpha 1.00, depth 0.50000003\n"})
        EXPECT_TRUE(mixed.contains(QString::fromUtf8(line))) << line << " in\n" << mixed.toStdString();
}

TEST_F(HistoryWording, EmptyAndCutHistoriesSaySo)
{
    const TPixelHistory empty = History(0, 0, {255, 255, 230}, {}, {255, 255, 230});
    EXPECT_EQ(HistoryText(empty).toStdString(),
              "Pixel (0, 0), Hintergrund (255, 255, 230)\n"
              "Kein Fragment hat diesen Pixel erreicht; er beh\u00e4lt den Hintergrund.\n"
              "Endfarbe (255, 255, 230)\n"
              "Von hinten nach vorn gemischt (255, 255, 230): gleich der Endfarbe\n");
    TPixelHistory cut = Example91();
    cut.Truncated = true;
    EXPECT_TRUE(HistoryText(cut).contains(
        QStringLiteral("\nNach 254 Fragmenten abgeschnitten: weitere folgen, die Endfarbe ist die des ganzen Bildes.\nEndfarbe")))
        << HistoryText(cut).toStdString();
}

// A blend line as a student checks it: the source factor is round(255 α) / 255 to three decimals
// and the destination's its complement; each share is its factor times its colour, to within the
// rounding; and the shares add up to the result
// exactly. Returns what is wrong, or nothing.
std::string CheckBlendLine(const QString& line, double alpha)
{
    static const QRegularExpression form(QStringLiteral(
        "(\\d),(\\d{3}) \u00b7 \\((\\d+), (\\d+), (\\d+)\\) \\+ (\\d),(\\d{3}) \u00b7 \\((\\d+), (\\d+), (\\d+)\\) = "
        "\\((\\d+), (\\d+), (\\d+)\\) \\+ \\((-?\\d+), (-?\\d+), (-?\\d+)\\) = \\((\\d+), (\\d+), (\\d+)\\)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return "not a blend line: " + line.toStdString();
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    // A share is rounded once (0.5), the destination's takes the sum's rounding too (0.5 more),
    // and three decimals hold a factor to 0.0005, times a colour of at most 255.
    const double slack = 1.0 + 0.0005 * 255;
    const double sourceFactor = number(1) + number(2) / 1000.0;
    const double destinationFactor = number(6) + number(7) / 1000.0;
    const double used = std::round(255.0 * std::clamp(alpha, 0.0, 1.0)) / 255.0;
    if (std::abs(sourceFactor - used) > 0.0005 || std::abs(destinationFactor - (1.0 - used)) > 0.0005)
        return "factors " + std::to_string(sourceFactor) + " and " + std::to_string(destinationFactor) + " for alpha " +
               std::to_string(alpha);
    for (int channel = 0; channel < 3; ++channel) {
        const int source = number(3 + channel);
        const int destination = number(8 + channel);
        const int sourceShare = number(11 + channel);
        const int destinationShare = number(14 + channel);
        const int result = number(17 + channel);
        if (std::abs(sourceShare - sourceFactor * source) > slack || std::abs(destinationShare - destinationFactor * destination) > slack)
            return "a share is not its factor times its colour: " + line.toStdString();
        if (sourceShare + destinationShare != result)
            return "the shares do not add up to the result: " + line.toStdString();
    }
    return {};
}

TEST_F(HistoryWording, TheCheckOfABlendLineRefusesWrongLines)
{
    EXPECT_EQ(CheckBlendLine(QStringLiteral("0,251 \u00b7 (0, 0, 255) + 0,749 \u00b7 (255, 0, 0) = (0, 0, 64) + (191, 0, 0) = (191, 0, 64)"), 0.25), "");
    EXPECT_NE(CheckBlendLine(QStringLiteral("0,749 \u00b7 (0, 0, 255) + 0,251 \u00b7 (255, 0, 0) = (0, 0, 191) + (64, 0, 0) = (64, 0, 191)"), 0.25), "")
        << "α in place of 1 − α";
    EXPECT_NE(CheckBlendLine(QStringLiteral("0,251 \u00b7 (0, 0, 255) + 0,749 \u00b7 (255, 0, 0) = (0, 0, 64) + (191, 0, 0) = (190, 0, 64)"), 0.25), "")
        << "a sum that is not the result";
    EXPECT_NE(CheckBlendLine(QStringLiteral("0,500 \u00b7 (0, 0, 255) + 0,500 \u00b7 (255, 0, 0) = (0, 0, 128) + (127, 0, 0) = (127, 0, 128)"), 0.5), "")
        << "0.5 as it is given, not as the 8-bit path holds it";
}

// Every 8-bit alpha and random colours, each result rounded once per share as Mesa's llvmpipe
// does and once for the whole sum as a GPU may: every printed line adds up.
TEST_F(HistoryWording, EveryBlendLineAddsUpToItsResult)
{
    std::mt19937 random(1215);
    for (int alphaByte = 0; alphaByte <= 255; ++alphaByte) {
        for (int sample = 0; sample < 40; ++sample) {
            TFragment fragment;
            fragment.Blended = true;
            fragment.Alpha = static_cast<float>(alphaByte / 255.0);
            for (int channel = 0; channel < 3; ++channel) {
                fragment.Source[channel] = static_cast<int>(random() % 256);
                fragment.Before[channel] = static_cast<int>(random() % 256);
                const int s = fragment.Source[channel] * alphaByte;
                const int d = fragment.Before[channel] * (255 - alphaByte);
                fragment.After[channel] = sample % 2 == 0
                                              ? std::min(255, ((s + (s >> 8) + 0x80) >> 8) + ((d + (d >> 8) + 0x80) >> 8))
                                              : static_cast<int>(std::lround((s + d) / 255.0));
            }
            const QString text = BlendText(fragment, TBlendSetup{});
            const QString line = text.mid(text.indexOf(QLatin1String(": ")) + 2);
            ASSERT_EQ(CheckBlendLine(line, fragment.Alpha), "") << "alpha " << alphaByte << "/255";
        }
    }
}

// Every JSON value against the numbers stated above; the alpha is the one given to GL.
TEST(HistoryJson, EveryValueAsStated)
{
    QJsonParseError error{};
    const QJsonObject history = QJsonDocument::fromJson(HistoryJson(Mixed()).toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(history.value("pixel"), (QJsonArray{7, 9}));
    EXPECT_EQ(history.value("clear"), (QJsonArray{255, 255, 230}));
    EXPECT_EQ(history.value("final"), (QJsonArray{0, 255, 0}));
    EXPECT_EQ(history.value("truncated"), QJsonValue(false));
    const QJsonArray fragments = history.value("fragments").toArray();
    ASSERT_EQ(fragments.size(), 4);
    struct Expected
    {
        const char* Id;
        QJsonValue Face;
        QJsonValue Side;
        QJsonArray Before, Source;
        double Alpha;
        const char* Depth;
        bool Blended;
        QJsonArray After;
    };
    const Expected expected[] = {
        {"sphere", QJsonValue::Null, "front", {255, 255, 230}, {255, 61, 61}, 1.0, "passed", false, {255, 61, 61}},
        {"sphere", QJsonValue::Null, "back", {255, 61, 61}, {255, 61, 61}, 1.0, "failed", false, {255, 61, 61}},
        {"cube", 6, QJsonValue::Null, {255, 61, 61}, {0, 255, 0}, 0.5, "failed", true, {255, 61, 61}},
        {"green_triangle", QJsonValue::Null, QJsonValue::Null, {255, 61, 61}, {0, 255, 0}, 1.5, "passed", true, {0, 255, 0}},
    };
    for (int index = 0; index < 4; ++index) {
        const QJsonObject fragment = fragments.at(index).toObject();
        const Expected& stated = expected[index];
        EXPECT_EQ(fragment.value("index"), QJsonValue(index + 1));
        EXPECT_EQ(fragment.value("id"), QJsonValue(stated.Id)) << index;
        EXPECT_EQ(fragment.value("face"), stated.Face) << index;
        EXPECT_EQ(fragment.value("side"), stated.Side) << index;
        EXPECT_EQ(fragment.value("before"), stated.Before) << index;
        EXPECT_EQ(fragment.value("source"), stated.Source) << index;
        EXPECT_EQ(fragment.value("alpha"), QJsonValue(stated.Alpha)) << index;
        EXPECT_EQ(fragment.value("depth_test"), QJsonValue(stated.Depth)) << index;
        EXPECT_EQ(fragment.value("blended"), QJsonValue(stated.Blended)) << index;
        EXPECT_EQ(fragment.value("after"), stated.After) << index;
    }
    TPixelHistory cut = Mixed();
    cut.Truncated = true;
    EXPECT_EQ(QJsonDocument::fromJson(HistoryJson(cut).toUtf8()).object().value("truncated"), QJsonValue(true));
}

// A sphere's normal at a point is that point divided by the radius, for both spheres of the
// examples and every vertex.
TEST(SphereMesh, NormalsAreThePositionsOverTheRadius)
{
    for (const float radius : {3.0F, 0.5F}) {
        const GLTools::TBodyMesh mesh = GLTools::MakeSphereMesh(radius, 100, 100);
        ASSERT_EQ(mesh.Vertices.size(), mesh.Normals.size());
        ASSERT_EQ(mesh.Vertices.size(), static_cast<std::size_t>(100 * 99 + 2) * 3);
        for (std::size_t index = 0; index < mesh.Vertices.size(); ++index)
            ASSERT_NEAR(mesh.Normals[index], mesh.Vertices[index] / radius, 1e-6)
                << "radius " << radius << ", vertex " << index / 3 << ", component " << index % 3;
    }
}

} // namespace
