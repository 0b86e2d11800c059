// A pixel's history in words and as JSON, from histories stated here: no display and no GL.
#include "GLBodies.h"
#include "Language.h"
#include "PixelHistory.h"
#include "PixelReport.h"

#include <GL/gl.h>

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

// A sphere's back side behind its front, a cube face shut out (the cube's own back, drawn sixth,
// which the view turned to the viewer's left), and a triangle whose value gives an alpha above 1,
// which GL clamps: its factor is 1 and the alpha shown 1,00.
TPixelHistory Mixed()
{
    TPixelHistory history = History(7, 9, {0, 255, 0},
                   {Fragment(1, TDrawStep::Sphere, -1, TSide::Front, {255, 255, 230}, {255, 61, 61}, 1.0F, TDepthTest::Passed,
                             false, {255, 61, 61}),
                    Fragment(2, TDrawStep::Sphere, -1, TSide::Back, {255, 61, 61}, {255, 61, 61}, 1.0F, TDepthTest::Failed,
                             false, {255, 61, 61}),
                    Fragment(3, TDrawStep::Cube, 6, TSide::None, {255, 61, 61}, {0, 255, 0}, 0.5F, TDepthTest::Failed, true,
                             {255, 61, 61}),
                    Fragment(4, TDrawStep::GreenTriangle, -1, TSide::None, {255, 61, 61}, {0, 255, 0}, 1.5F,
                             TDepthTest::Passed, true, {0, 255, 0})},
                   {255, 61, 61});
    history.Fragments[2].Seen = TFaceDirection::Left;
    return history;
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
              "3. W\u00fcrfel, Fl\u00e4che 6 (links)\n"
              "   vorher (255, 61, 61), Fragment (0, 255, 0), Alpha 0,50, Tiefe 0,50000003\n"
              "   Tiefentest nicht bestanden, Farbe bleibt\n"
              "   nachher (255, 61, 61)\n"
              "4. gr\u00fcnes Dreieck\n"
              "   vorher (255, 61, 61), Fragment (0, 255, 0), Alpha 1,00, Tiefe 0,50000003\n"
              "   Tiefentest bestanden, gemischt: 1,000 \u00b7 (0, 255, 0) + 0,000 \u00b7 (255, 61, 61) = (0, 255, 0) + (0, 0, 0) = (0, 255, 0)\n"
              "   nachher (0, 255, 0)\n"
              "Endfarbe (0, 255, 0)\n"
              "Von hinten nach vorn gemischt (255, 61, 61): anders als die Endfarbe, da andere Fragmente verdeckt sind (sortiert 1, 2, 4, 3; gezeichnet 1, 4)\n");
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
    for (const char* line : {"1. sphere, front side\n", "2. sphere, back side\n", "3. cube, face 6 (left)\n",
                             "   depth test failed, the colour stays\n", "   before (255, 61, 61), fragment (0, 255, 0), alpha 1.00, depth 0.50000003\n"})
        EXPECT_TRUE(mixed.contains(QString::fromUtf8(line))) << line << " in\n" << mixed.toStdString();
}

// A face keeps its number in drawing order and takes the word of the direction it is seen in;
// without a view to tell it, the number stands alone rather than the cube's own direction.
TEST_F(HistoryWording, AFaceIsNumberedInDrawingOrderAndNamedAsSeen)
{
    const char* const german[] = {"vorn", "rechts", "oben", "links", "unten", "hinten"};
    for (const TFaceDirectionRow& row : FaceDirectionRows)
        EXPECT_EQ(StepName(TDrawStep::Cube, 2, row.Direction, TSide::None).toStdString(),
                  std::string("W\u00fcrfel, Fl\u00e4che 2 (") + german[static_cast<int>(row.Direction)] + ")");
    EXPECT_EQ(StepName(TDrawStep::Cube, 2, std::nullopt, TSide::None).toStdString(), "W\u00fcrfel, Fl\u00e4che 2");
    ASSERT_TRUE(InstallLanguage(TLanguage::English));
    EXPECT_EQ(StepName(TDrawStep::Cube, 1, TFaceDirection::Right, TSide::None).toStdString(), "cube, face 1 (right)");
    EXPECT_EQ(StepName(TDrawStep::Cube, 1, std::nullopt, TSide::None).toStdString(), "cube, face 1");
}

// Normals turn by the inverse transpose: a shear x' = x + 3y leaves the top face facing up, though
// the matrix itself sends its normal mostly to the right; a mirror in x turns the right face left.
TEST(FaceSeen, NormalsTurnByTheInverseTranspose)
{
    float shear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    shear[4] = 3.0F;  // column y, row x
    const float up[3] = {0, 1, 0};
    EXPECT_EQ(SeenDirection(shear, up), TFaceDirection::Top);
    const float mirror[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float right[3] = {1, 0, 0};
    EXPECT_EQ(SeenDirection(mirror, right), TFaceDirection::Left);
    // A uniform scale and a translation change nothing.
    const float scaled[16] = {6, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6, 0, -7, 2, -30, 1};
    const float back[3] = {0, 0, -1};
    EXPECT_EQ(SeenDirection(scaled, back), TFaceDirection::Back);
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

// A blend line of 8 bits as a student checks it by hand: each factor (one number, or a triple where
// the channels differ) times its colour gives its share within the share's rounding and the
// factor's three decimals; the shares combine by the line's sign to the sum shown, and that sum,
// where it lies outside 0..255, is followed by "→" and the stored colour, its saturation; min and
// max give the smaller or larger colour. Returns what is wrong, or nothing.
std::string CheckBlendLine(const QString& line)
{
    static const QString number = QStringLiteral("(-?\\d+)");
    static const QString triple = QStringLiteral("\\(%1, %1, %1\\)").arg(number);
    static const QString factor = QStringLiteral("(\\d,\\d{3}|\\(\\d,\\d{3}, \\d,\\d{3}, \\d,\\d{3}\\))");
    static const QRegularExpression shares(QStringLiteral("^%1 \u00b7 %2 ([+\u2212]) %1 \u00b7 %2 = %2 ([+\u2212]) %2 = %2(?: \u2192 %2)?$")
                                               .arg(factor, triple));
    static const QRegularExpression extreme(QStringLiteral("^(min|max)\\(%1, %1\\) = %1$").arg(triple));
    const auto triples = [](const QRegularExpressionMatch& match, int first) {
        return std::array<int, 3>{match.captured(first).toInt(), match.captured(first + 1).toInt(), match.captured(first + 2).toInt()};
    };
    if (const QRegularExpressionMatch match = extreme.match(line); match.hasMatch()) {
        const auto a = triples(match, 2), b = triples(match, 5), result = triples(match, 8);
        for (int c = 0; c < 3; ++c)
            if (result[c] != (match.captured(1) == "min" ? std::min(a[c], b[c]) : std::max(a[c], b[c])))
                return "not the " + match.captured(1).toStdString() + ": " + line.toStdString();
        return {};
    }
    const QRegularExpressionMatch match = shares.match(line);
    if (!match.hasMatch())
        return "not a blend line: " + line.toStdString();
    const auto factors = [](const QString& text) {
        QStringList parts = QString(text).remove('(').remove(')').split(QStringLiteral(", "));
        std::array<double, 3> values{};
        for (int c = 0; c < 3; ++c)
            values[c] = QString(parts[parts.size() == 3 ? c : 0]).replace(',', '.').toDouble();
        return values;
    };
    const auto firstFactor = factors(match.captured(1)), secondFactor = factors(match.captured(6));
    const auto firstColour = triples(match, 2), secondColour = triples(match, 7);
    const auto firstShare = triples(match, 10), secondShare = triples(match, 14);
    const auto sum = triples(match, 17);
    const bool saturated = match.hasCaptured(20);
    const auto stored = saturated ? triples(match, 20) : sum;
    if (match.captured(5) != match.captured(13))
        return "the shares are not combined as the factors are: " + line.toStdString();
    const int sign = match.captured(5) == QStringLiteral("+") ? 1 : -1;
    bool outside = false;
    for (int c = 0; c < 3; ++c) {
        // A share is rounded once; three decimals hold a factor to 0.0005, times at most 255.
        const double slack = 0.5 + 0.0005 * 255 + 1e-9;
        if (std::abs(firstShare[c] - firstFactor[c] * firstColour[c]) > slack ||
            std::abs(secondShare[c] - secondFactor[c] * secondColour[c]) > slack)
            return "a share is not its factor times its colour: " + line.toStdString();
        if (firstShare[c] + sign * secondShare[c] != sum[c])
            return "the shares do not give the sum: " + line.toStdString();
        outside = outside || sum[c] < 0 || sum[c] > 255;
        if (stored[c] != std::clamp(sum[c], 0, 255))
            return "the stored colour is not the saturated sum: " + line.toStdString();
    }
    if (outside != saturated)
        return "a saturation shown where none is, or none shown: " + line.toStdString();
    return {};
}

// The line after the blend's words: "gemischt: LINE" or "gemischt (…): LINE".
QString LineOf(const QString& text)
{
    const int words = text.indexOf(QLatin1String("): "));
    return words >= 0 ? text.mid(words + 3) : text.mid(text.indexOf(QLatin1String(": ")) + 2);
}

TEST_F(HistoryWording, TheCheckOfABlendLineRefusesWrongLines)
{
    struct Line
    {
        const char* Text;
        bool Right;
        const char* What;
    };
    const Line lines[] = {
        {"0,251 · (0, 0, 255) + 0,749 · (255, 0, 0) = (0, 0, 64) + (191, 0, 0) = (191, 0, 64)", true, "a right line"},
        {"0,251 · (0, 0, 255) + 0,749 · (255, 0, 0) = (0, 0, 64) + (191, 0, 0) = (190, 0, 64)", false, "a sum that is not the result"},
        {"0,251 · (0, 0, 255) + 0,749 · (255, 0, 0) = (0, 0, 66) + (189, 0, 0) = (189, 0, 66)", false, "shares moved to add up"},
        {"0,302 · (255, 0, 0) + 0,000 · (255, 255, 230) = (77, 0, 0) + (-1, 0, 0) = (76, 0, 0)", false, "a negative share"},
        {"1,000 · (255, 255, 230) \u2212 0,298 · (255, 0, 0) = (255, 255, 230) \u2212 (76, 0, 0) = (179, 255, 230)", true,
         "a right reverse subtraction"},
        {"1,000 · (255, 255, 230) \u2212 0,298 · (255, 0, 0) = (256, 255, 230) \u2212 (77, 0, 0) = (179, 255, 230)", false,
         "shares above the colour"},
        {"1,000 · (200, 0, 0) + 1,000 · (100, 0, 0) = (200, 0, 0) + (100, 0, 0) = (300, 0, 0) \u2192 (255, 0, 0)", true,
         "a right saturated sum"},
        {"1,000 · (200, 0, 0) + 1,000 · (100, 0, 0) = (200, 0, 0) + (100, 0, 0) = (255, 0, 0)", false, "a saturation not shown"},
        {"0,298 · (0, 255, 0) \u2212 1,000 · (9, 9, 9) = (0, 76, 0) \u2212 (9, 9, 9) = (-9, 67, -9) \u2192 (0, 67, 0)", true,
         "a right subtraction below 0"},
        {"(0,298, 0,502, 1,000) · (0, 255, 255) + 0,000 · (1, 2, 3) = (0, 128, 255) + (0, 0, 0) = (0, 128, 255)", true,
         "a right line with a factor triple"},
        {"(0,298, 0,502, 1,000) · (0, 255, 255) + 0,000 · (1, 2, 3) = (0, 76, 255) + (0, 0, 0) = (0, 76, 255)", false,
         "a triple's channels mixed up"},
        {"0,502 · (0, 0, 255) + 0,502 · (255, 255, 230) = (0, 0, 128) + (127, 127, 115) = (127, 127, 243)", false,
         "0,502 · 255 as 127"},
        {"min((0, 0, 255), (255, 0, 0)) = (0, 0, 0)", true, "a right minimum"},
        {"max((0, 0, 255), (255, 0, 0)) = (255, 0, 0)", false, "a maximum that is not one"},
    };
    for (const Line& line : lines)
        EXPECT_EQ(CheckBlendLine(QString::fromUtf8(line.Text)).empty(), line.Right) << line.What << ": " << line.Text;
}

// Random set-ups, every factor and equation with random constant colours, random colours and
// alphas: every printed line passes the check and ends in the stored colour. Where GL is said to have
// stored another byte, the line stays the model's and the history adds one line naming GL's byte.
TEST_F(HistoryWording, EveryBlendLineAddsUpToItsResult)
{
    std::mt19937 random(1215);
    int saturated = 0;
    for (int sample = 0; sample < 20000; ++sample) {
        TBlendSetup blend;
        blend.Colour = {BlendFactorChoices[random() % 15].Code, BlendFactorChoices[random() % 15].Code};
        blend.Equation = BlendEquationChoices[random() % 5].Code;
        for (float& value : blend.Constant)
            value = random() % 2 == 0 ? static_cast<float>(random() % 21) * 0.05F : static_cast<float>(random() % 1001) / 1000.0F;
        TFragment fragment;
        fragment.Blended = true;
        fragment.Alpha = static_cast<float>(random() % 21) * 0.05F;
        for (int c = 0; c < 3; ++c) {
            fragment.Source[c] = static_cast<int>(random() % 256);
            fragment.Before[c] = static_cast<int>(random() % 256);
        }
        fragment.After = BlendStored(blend, fragment.Source, fragment.Alpha, fragment.Before);
        const QString text = BlendText(fragment, blend);
        const QString line = LineOf(text);
        ASSERT_EQ(CheckBlendLine(line), "") << text.toStdString();
        ASSERT_TRUE(line.endsWith(ColourTriple(fragment.After))) << line.toStdString();
        saturated += line.contains(QStringLiteral("\u2192"));
        ASSERT_EQ(DriverNote(fragment, blend), "");
    }
    EXPECT_GE(saturated, 1000) << "saturated sums among the samples";

    // A driver that stored one step more in the red channel.
    TPixelHistory history = Example91();
    history.Fragments[1].After = {128, 0, 128};
    history.Final = history.Fragments[1].After;
    history.Sorted = {127, 0, 128};
    const QString text = HistoryText(history);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "= (0, 0, 128) + (127, 0, 0) = (127, 0, 128)\n"
        "   GL hat (128, 0, 128) gespeichert, nicht (127, 0, 128): Dieser Treiber rundet anders als das Modell.\n"
        "   nachher (128, 0, 128)\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Von hinten nach vorn gemischt (127, 0, 128): in derselben Reihenfolge, aber "
                                             "dieser Treiber rundet anders als das Modell\n")))
        << text.toStdString();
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
        QJsonValue FaceSeen;
        QJsonValue Side;
        QJsonArray Before, Source;
        double Alpha;
        const char* Depth;
        bool Blended;
        QJsonArray After;
    };
    const Expected expected[] = {
        {"sphere", QJsonValue::Null, QJsonValue::Null, "front", {255, 255, 230}, {255, 61, 61}, 1.0, "passed", false, {255, 61, 61}},
        {"sphere", QJsonValue::Null, QJsonValue::Null, "back", {255, 61, 61}, {255, 61, 61}, 1.0, "failed", false, {255, 61, 61}},
        {"cube", 6, "left", QJsonValue::Null, {255, 61, 61}, {0, 255, 0}, 0.5, "failed", true, {255, 61, 61}},
        {"green_triangle", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, {255, 61, 61}, {0, 255, 0}, 1.5, "passed", true, {0, 255, 0}},
    };
    for (int index = 0; index < 4; ++index) {
        const QJsonObject fragment = fragments.at(index).toObject();
        const Expected& stated = expected[index];
        EXPECT_EQ(fragment.value("index"), QJsonValue(index + 1));
        EXPECT_EQ(fragment.value("id"), QJsonValue(stated.Id)) << index;
        EXPECT_EQ(fragment.value("face"), stated.Face) << index;
        EXPECT_EQ(fragment.value("face_seen"), stated.FaceSeen) << index;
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

// The page's model starts from the JSON's alpha and constant colour: each must read back as GL's
// float, also next to a rounding tie (255 · 0.3F is 76.5 in float), and stay short where it can.
TEST(HistoryJson, AlphaAndConstantReadBackAsGLsFloats)
{
    TBlendSetup blend;
    const float nearTie = std::nextafter(0.3F, 1.0F);
    blend.Constant = {0.3F, 0.05F, nearTie, 1.0F / 3.0F};
    blend.Srgb = true;
    const QJsonObject json = BlendJson(blend);
    const QJsonArray constant = json.value("constant").toArray();
    ASSERT_EQ(constant.size(), 4);
    EXPECT_EQ(constant.at(0), QJsonValue(0.3));
    EXPECT_EQ(constant.at(1), QJsonValue(0.05));
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(static_cast<float>(constant.at(channel).toDouble()), blend.Constant[channel]) << channel;
    EXPECT_EQ(json.value("srgb"), QJsonValue(true));
    EXPECT_EQ(AlphaJson(0.35F), 0.35);
    EXPECT_EQ(static_cast<float>(AlphaJson(nearTie)), nearTie);
    EXPECT_NE(AlphaJson(nearTie), 0.3);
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
