// The blend set-up in the rendered frame and in the pixel history, against the GL specification's
// factor and equation tables and the sRGB transfer function, written out here from those formulas.
#include "GLTools.h"
#include "OffscreenFixture.h"
#include "PixelHistory.h"
#include "PixelReport.h"

#include <GL/gl.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

namespace {

// Where the perspective frame puts a point of the plane z = 0 seen from (0, 0, 30): the picture
// pixel, from the top left, whose centre is nearest to it.
QPoint PictureOf(double x, double y)
{
    const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);  // field of view 50 degrees
    const double ndcX = f * x / 30.0 / (800.0 / 600.0);
    const double ndcY = f * y / 30.0;
    return {static_cast<int>(std::floor((ndcX + 1) / 2 * 800)), static_cast<int>(std::floor((1 - ndcY) / 2 * 600))};
}

// In 9.2, (-3, -3) lies in the red triangle alone, (-2, 2) in the red and the green one.
const QPoint RedAlone = PictureOf(-3, -3);
const QPoint RedThenGreen = PictureOf(-2, 2);
const TRgb Background{255, 255, 230};

TRgb PixelOf(const QImage& picture, QPoint at)
{
    const QRgb pixel = picture.pixel(at);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

std::string Text(const TRgb& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]).toStdString();
}

int Farthest(const TRgb& a, const TRgb& b)
{
    int farthest = 0;
    for (int c = 0; c < 3; ++c)
        farthest = std::max(farthest, std::abs(a[c] - b[c]));
    return farthest;
}

// The factor table of the OpenGL specification (4.6, table 17.2) for one colour channel, with
// values from 0 to 1 and destination alpha 1.
double SpecFactor(GLenum factor, double s, double as, double d, double constant, double constantAlpha)
{
    const double ad = 1.0;
    switch (factor) {
    case GL_ZERO: return 0;
    case GL_ONE: return 1;
    case GL_SRC_COLOR: return s;
    case GL_ONE_MINUS_SRC_COLOR: return 1 - s;
    case GL_DST_COLOR: return d;
    case GL_ONE_MINUS_DST_COLOR: return 1 - d;
    case GL_SRC_ALPHA: return as;
    case GL_ONE_MINUS_SRC_ALPHA: return 1 - as;
    case GL_DST_ALPHA: return ad;
    case GL_ONE_MINUS_DST_ALPHA: return 1 - ad;
    case GL_CONSTANT_COLOR: return constant;
    case GL_ONE_MINUS_CONSTANT_COLOR: return 1 - constant;
    case GL_CONSTANT_ALPHA: return constantAlpha;
    case GL_ONE_MINUS_CONSTANT_ALPHA: return 1 - constantAlpha;
    case GL_SRC_ALPHA_SATURATE: return std::min(as, 1 - ad);
    default: return -1;
    }
}

// The equation table (4.6, table 17.1), clamped to 0..1 as a fixed-point buffer stores it.
double SpecEquation(GLenum equation, double s, double sf, double d, double df)
{
    double value = 0;
    switch (equation) {
    case GL_FUNC_ADD: value = s * sf + d * df; break;
    case GL_FUNC_SUBTRACT: value = s * sf - d * df; break;
    case GL_FUNC_REVERSE_SUBTRACT: value = d * df - s * sf; break;
    case GL_MIN: value = std::min(s, d); break;
    case GL_MAX: value = std::max(s, d); break;
    default: value = -1;
    }
    return std::clamp(value, 0.0, 1.0);
}

// The sRGB standard's transfer functions.
double Decode(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Encode(double l)
{
    return l < 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// What the specification makes of a source colour at an alpha over a destination, as stored bytes.
TRgb SpecBlend(const TBlendSetup& blend, const TRgb& source, double alpha, const TRgb& destination)
{
    TRgb result{};
    for (int c = 0; c < 3; ++c) {
        double s = source[c] / 255.0;
        double d = destination[c] / 255.0;
        if (blend.Srgb) {
            s = Decode(s);
            d = Decode(d);
        }
        const double sf = SpecFactor(static_cast<GLenum>(blend.Colour.Source), s, alpha, d, blend.Constant[c], blend.Constant[3]);
        const double df = SpecFactor(static_cast<GLenum>(blend.Colour.Destination), s, alpha, d, blend.Constant[c], blend.Constant[3]);
        double value = SpecEquation(static_cast<GLenum>(blend.Equation), s, sf, d, df);
        if (blend.Srgb)
            value = Encode(value);
        result[c] = static_cast<int>(std::lround(255 * value));
    }
    return result;
}

class BlendSetupTest : public OffscreenTest
{
protected:
    QImage RenderWith(const TBlendSetup& blend, const TSpinValues& spins)
    {
        return renderer->Render(state, spins, true, blend);
    }
    TPixelHistory HistoryWith(const TBlendSetup& blend, const TSpinValues& spins, QPoint at)
    {
        return ReplayPixelHistory(*renderer, state, spins, true, at.x(), at.y(), blend);
    }
};

struct FactorCase
{
    GLenum Source, Destination, Equation;
    std::array<float, 4> Constant;
};

// Every factor on each side at least once and every equation, over 9.2's red triangle at alpha
// 0.35 and the green one at 0.6 drawn over it: the red pixel blends (255, 0, 0) over the background,
// the green one (0, 255, 0) over what the red left. Expected values from the specification's
// tables within llvmpipe's rounding of 1; the history's arithmetic adds up exactly to GL's result.
TEST_F(BlendSetupTest, EveryFactorAndEquationAsTheSpecificationSays)
{
    const FactorCase cases[] = {
        {GL_ZERO, GL_ONE, GL_FUNC_ADD, {}},
        {GL_ONE, GL_ZERO, GL_FUNC_ADD, {}},
        {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_ADD, {}},
        {GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_FUNC_ADD, {}},
        {GL_ONE_MINUS_DST_COLOR, GL_DST_COLOR, GL_FUNC_ADD, {}},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, {}},
        {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_FUNC_ADD, {}},
        {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_FUNC_ADD, {}},
        {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_FUNC_ADD, {}},
        {GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_FUNC_ADD, {0.2F, 0.6F, 0.9F, 0.3F}},
        {GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_FUNC_ADD, {0.2F, 0.6F, 0.9F, 0.3F}},
        {GL_SRC_ALPHA_SATURATE, GL_ONE, GL_FUNC_ADD, {}},
        {GL_ONE, GL_ONE, GL_FUNC_ADD, {}},
        {GL_SRC_ALPHA, GL_ONE, GL_FUNC_SUBTRACT, {}},
        {GL_ONE, GL_SRC_ALPHA, GL_FUNC_SUBTRACT, {}},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_REVERSE_SUBTRACT, {}},
        {GL_ONE, GL_ONE, GL_MIN, {}},
        {GL_ONE, GL_ONE, GL_MAX, {}},
    };
    state.Fall = 2;
    const TSpinValues spins{0, 7, 12, 0};
    const double redAlpha = 7 * 0.05;
    const double greenAlpha = 12 * 0.05;
    for (const FactorCase& given : cases) {
        TBlendSetup blend;
        blend.Colour = {static_cast<int>(given.Source), static_cast<int>(given.Destination)};
        blend.Equation = blend.EquationAlpha = static_cast<int>(given.Equation);
        blend.Constant = given.Constant;
        const std::string name = (BlendWord(BlendFactorChoices, blend.Colour.Source) + ", " +
                                  BlendWord(BlendFactorChoices, blend.Colour.Destination) + ", " +
                                  BlendWord(BlendEquationChoices, blend.Equation))
                                     .toStdString();
        const QImage picture = RenderWith(blend, spins);
        const TRgb red = SpecBlend(blend, {255, 0, 0}, redAlpha, Background);
        EXPECT_LE(Farthest(PixelOf(picture, RedAlone), red), 1)
            << name << ": red alone, expected " << Text(red) << ", observed " << Text(PixelOf(picture, RedAlone));
        const TPixelHistory history = HistoryWith(blend, spins, RedThenGreen);
        ASSERT_EQ(history.Fragments.size(), 2U) << name;
        const TRgb underGreen = history.Fragments[0].After;
        const TRgb green = SpecBlend(blend, {0, 255, 0}, greenAlpha, underGreen);
        EXPECT_LE(Farthest(PixelOf(picture, RedThenGreen), green), 1)
            << name << ": green over " << Text(underGreen) << ", expected " << Text(green) << ", observed "
            << Text(PixelOf(picture, RedThenGreen));
        EXPECT_EQ(history.Final, PixelOf(picture, RedThenGreen)) << name;
        // The model's shares give GL's result exactly; min and max take the colours.
        for (const TFragment& fragment : history.Fragments) {
            const TBlendArithmetic arithmetic = FragmentArithmetic(fragment, blend);
            EXPECT_EQ(arithmetic.Stored, fragment.After) << name << ", fragment " << fragment.Index;
            for (int c = 0; c < 3; ++c) {
                const TBlendChannel& channel = arithmetic.Channels[c];
                double result = 0;
                switch (given.Equation) {
                case GL_FUNC_ADD: result = channel.SourceShare + channel.DestinationShare; break;
                case GL_FUNC_SUBTRACT: result = channel.SourceShare - channel.DestinationShare; break;
                case GL_FUNC_REVERSE_SUBTRACT: result = channel.DestinationShare - channel.SourceShare; break;
                case GL_MIN: result = std::min(fragment.Source[c], fragment.Before[c]); break;
                default: result = std::max(fragment.Source[c], fragment.Before[c]); break;
                }
                EXPECT_EQ(std::clamp(static_cast<int>(result), 0, 255), fragment.After[c]) << name << ", fragment " << fragment.Index;
            }
            EXPECT_TRUE(BlendText(fragment, blend).contains(BlendWord(BlendEquationChoices, blend.Equation)) ||
                        (blend.Colour == TBlendFactors{} && blend.Equation == GL_FUNC_ADD))
                << name << ": " << BlendText(fragment, blend).toStdString();
        }
    }
}

// Full red at alpha 0.5 over the background's full green: 127 or 128 blended as stored, 187 or 188
// in linear light, where 0.5 of green's linear 1 is stored as Encode(0.5) = 0.7354 · 255.
TEST_F(BlendSetupTest, HalfOverFullIsAThirdBrighterInLinearLight)
{
    state.Fall = 2;
    const TSpinValues spins{0, 10, 0, 0};
    TBlendSetup stored;
    TBlendSetup linear;
    linear.Srgb = true;
    const QImage storedPicture = RenderWith(stored, spins);
    const QImage linearPicture = RenderWith(linear, spins);
    const int storedGreen = PixelOf(storedPicture, RedAlone)[1];
    const int linearGreen = PixelOf(linearPicture, RedAlone)[1];
    EXPECT_GE(storedGreen, 127);
    EXPECT_LE(storedGreen, 128);
    EXPECT_NEAR(255 * Encode(0.5), 187.5, 0.5);
    EXPECT_GE(linearGreen, 187) << "observed " << linearGreen;
    EXPECT_LE(linearGreen, 188) << "observed " << linearGreen;
    // The background is sRGB as every colour of the examples: it stays as it was.
    EXPECT_EQ(PixelOf(linearPicture, {5, 5}), Background);

    // The history gives the linear values of each colour and the stored result within 1/255.
    const TPixelHistory history = HistoryWith(linear, spins, RedAlone);
    ASSERT_EQ(history.Fragments.size(), 1U);
    const QJsonObject json = QJsonDocument::fromJson(HistoryJson(history).toUtf8()).object();
    const QJsonObject fragment = json.value("fragments").toArray().at(0).toObject();
    const QJsonObject values = fragment.value("linear").toObject();
    const TRgb after = PixelOf(linearPicture, RedAlone);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(values.value("after").toArray().at(c).toDouble(), Decode(after[c] / 255.0), 1e-5) << c;
        EXPECT_NEAR(values.value("before").toArray().at(c).toDouble(), Decode(Background[c] / 255.0), 1e-5) << c;
    }
    EXPECT_LE(Farthest(history.Sorted, after), 1) << "sorted " << Text(history.Sorted) << ", observed " << Text(after);
    EXPECT_TRUE(BlendText(history.Fragments[0], linear).contains(QStringLiteral("0,500 \u00b7 (1,000, 0,000, 0,000)")))
        << BlendText(history.Fragments[0], linear).toStdString();
}

// Straight and premultiplied colours blend to the same colour within 1/255: each blend of 9.4's
// lit cube, whose lighting clamps, over a sweep of views and alphas, the premultiplied source
// against the straight one over the same destination; and whole pictures within 1/255 for each
// blend that a pixel saw (the flat triangles' exact colours, up to three blends; the cube's faces
// lit, at most two blends that pass).
TEST_F(BlendSetupTest, PremultipliedEqualsStraight)
{
    TBlendSetup premultiplied;
    premultiplied.Premultiplied = true;
    premultiplied.Colour = PremultipliedFactors;
    const auto compare = [&](const TSpinValues& spins, int blends, const std::string& what) {
        const QImage straight = renderer->Render(state, spins, false);
        const QImage multiplied = renderer->Render(state, spins, false, premultiplied);
        int farthest = 0;
        for (int y = 0; y < straight.height(); ++y)
            for (int x = 0; x < straight.width(); ++x)
                farthest = std::max(farthest, Farthest(PixelOf(straight, {x, y}), PixelOf(multiplied, {x, y})));
        EXPECT_LE(farthest, blends) << what;
    };
    state.Fall = 2;
    // The triangles' pure colours premultiplied by the byte GL holds of their alpha blend to exactly the
    // straight result; 6 and 14 (alpha 0.3 and 0.7, 76.5 and 178.5 in 255ths) round half to even.
    for (const TSpinValues spins : {TSpinValues{0, 1, 19, 7}, TSpinValues{0, 10, 10, 10}, TSpinValues{0, 20, 3, 15},
                                    TSpinValues{0, 17, 5, 0}, TSpinValues{0, 6, 14, 6}})
        compare(spins, 0, "9.2 with " + std::to_string(spins.Value1) + "," + std::to_string(spins.Value2) + "," +
                              std::to_string(spins.Value3));
    state.Fall = 12;
    state.RotAxis = {1, 1, 1};
    std::mt19937 random(2412);
    int blendsChecked = 0;
    for (const float angle : {0.0F, 35.0F, 200.0F, 290.0F}) {
        state.Angle = angle;
        for (const std::int32_t value : {4, 10, 16}) {
            compare({0, value, 0, 0}, 2, "9.4 at " + std::to_string(angle) + " degrees, Value1 " + std::to_string(value));
            for (int sample = 0; sample < 6; ++sample) {
                const QPoint at(static_cast<int>(360 + random() % 80), static_cast<int>(260 + random() % 80));
                const TPixelHistory straight = ReplayPixelHistory(*renderer, state, {0, value, 0, 0}, false, at.x(), at.y());
                const TPixelHistory multiplied =
                    ReplayPixelHistory(*renderer, state, {0, value, 0, 0}, false, at.x(), at.y(), premultiplied);
                ASSERT_EQ(straight.Fragments.size(), multiplied.Fragments.size());
                for (std::size_t k = 0; k < straight.Fragments.size(); ++k) {
                    const TFragment& plain = straight.Fragments[k];
                    const TFragment& given = multiplied.Fragments[k];
                    if (!given.Blended || given.Depth == TDepthTest::Failed)
                        continue;
                    const TRgb expected = SpecBlend({}, plain.Source, plain.Alpha, given.Before);
                    EXPECT_LE(Farthest(given.After, expected), 1)
                        << "pixel " << at.x() << "," << at.y() << ", fragment " << k + 1 << ": straight "
                        << Text(plain.Source) << " at " << plain.Alpha << " over " << Text(given.Before) << " is "
                        << Text(expected) << ", premultiplied " << Text(given.Source) << " gives " << Text(given.After);
                    ++blendsChecked;
                }
            }
        }
    }
    EXPECT_GE(blendsChecked, 50);
}

// In 9.4 GLUT's cube draws its front face first; with depth writes on, that face shuts out the
// back face drawn later. With them off, the back face blends, as its history says.
TEST_F(BlendSetupTest, WithoutDepthWritesTheBackFaceBlends)
{
    state.Fall = 12;
    const TSpinValues spins{0, 10, 0, 0};
    // Above the sphere (about 11 pixels across), inside the cube's outline (about 46): front face 1
    // and back face 6 meet there.
    const QPoint at(400, 300 - 25);
    const TPixelHistory written = HistoryWith({}, spins, at);
    const auto back = std::find_if(written.Fragments.begin(), written.Fragments.end(),
                                   [](const TFragment& f) { return f.Step == TDrawStep::Cube && f.Face == 6; });
    ASSERT_NE(back, written.Fragments.end()) << HistoryText(written).toStdString();
    EXPECT_EQ(back->Depth, TDepthTest::Failed);

    TBlendSetup unwritten;
    unwritten.DepthWrite = false;
    const QImage picture = RenderWith(unwritten, spins);
    const TPixelHistory history = HistoryWith(unwritten, spins, at);
    ASSERT_EQ(history.Fragments.size(), written.Fragments.size());
    const TFragment& face = history.Fragments[static_cast<std::size_t>(back - written.Fragments.begin())];
    EXPECT_EQ(face.Depth, TDepthTest::Passed);
    const TRgb expected = SpecBlend(unwritten, face.Source, 0.5, face.Before);
    EXPECT_LE(Farthest(face.After, expected), 1) << "expected " << Text(expected) << ", history " << Text(face.After);
    EXPECT_EQ(history.Final, PixelOf(picture, at));
    EXPECT_NE(history.Final, written.Final) << "the back face changes the pixel";
}

// The sorted frame is the history's sorted result, for 9.3 and 9.4 over random views: at random
// pixels where two or more fragments meet, exactly.
TEST_F(BlendSetupTest, SortedOrderGivesTheHistorysSortedResult)
{
    std::mt19937 random(1612);
    TBlendSetup sorted;
    sorted.Sorted = true;
    int checked = 0;
    int differingFromDrawn = 0;
    for (int view = 0; view < 8; ++view) {
        SetCameraStartValues(state);
        state.Fall = view % 2 == 0 ? 11 : 12;
        const TVector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        state.RotAxis = axes[random() % 4];
        state.Angle = static_cast<float>(random() % 360);
        state.Perspective = random() % 4 != 0;
        const TSpinValues spins{0, static_cast<std::int32_t>(2 + random() % 17), 0, 0};
        const QImage picture = RenderWith(sorted, spins);
        for (int sample = 0, found = 0; sample < 400 && found < 6; ++sample) {
            const QPoint at(static_cast<int>(200 + random() % 400), static_cast<int>(100 + random() % 400));
            const TPixelHistory history = HistoryWith({}, spins, at);
            if (history.Fragments.size() < 2)
                continue;
            ++found;
            ++checked;
            EXPECT_EQ(history.Sorted, PixelOf(picture, at))
                << "example " << int(state.Fall) << ", angle " << state.Angle << ", pixel " << at.x() << "," << at.y()
                << ": sorted result " << Text(history.Sorted) << ", sorted picture " << Text(PixelOf(picture, at)) << "\n"
                << HistoryText(history).toStdString();
            if (history.Sorted != history.Final)
                ++differingFromDrawn;
            // The sorted frame's own history agrees with itself.
            const TPixelHistory again = HistoryWith(sorted, spins, at);
            EXPECT_EQ(again.Sorted, again.Final) << "a sorted frame is its own sorted result";
        }
    }
    EXPECT_GE(checked, 30);
    EXPECT_GE(differingFromDrawn, 1) << "some pixel where the drawn order is wrong";
}

// Each new field of the JSON against the rendered frame: the depth of the nearest fragment that
// wrote depth is the depth buffer's, the blend words are the set-up's, sorted is the sorted frame.
TEST_F(BlendSetupTest, TheNewJsonFieldsAgreeWithTheFrame)
{
    state.Fall = 11;
    state.RotAxis = {0, 1, 0};
    state.Angle = 60;
    const TSpinValues spins{0, 10, 0, 0};
    TBlendSetup blend;
    blend.Colour = {GL_SRC_ALPHA, GL_ONE};
    blend.Alpha = TBlendFactors{GL_ONE, GL_ZERO};
    blend.EquationAlpha = GL_MAX;
    const QPoint at(400, 300);  // the sphere's centre, the cube before it at 60 degrees
    renderer->DrawFrame(state, spins, true, blend);
    renderer->MakeCurrent();
    GLuint stored = 0;
    {
        const GLTools::TPixelTransfer onePixel(GLTools::TPixelTransfer::TDirection::Pack, 4);
        glReadPixels(at.x(), Height - 1 - at.y(), 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &stored);
    }
    const double bufferDepth = (stored >> 8) / 16777215.0;
    const QImage picture = renderer->ReadBack();

    const TPixelHistory history = HistoryWith(blend, spins, at);
    const QJsonObject json = QJsonDocument::fromJson(HistoryJson(history).toUtf8()).object();
    double nearest = 1.0;
    const QJsonArray fragments = json.value("fragments").toArray();
    ASSERT_GE(fragments.size(), 2);
    for (const QJsonValue& value : fragments) {
        const QJsonObject fragment = value.toObject();
        const double depth = fragment.value("depth").toDouble(-1);
        EXPECT_GE(depth, 0.0);
        EXPECT_LE(depth, 1.0);
        EXPECT_EQ(QString::number(depth, 'g', 8).toDouble(), depth) << "at most 8 significant digits: " << depth;
        if (fragment.value("depth_test") == QJsonValue("passed"))
            nearest = std::min(nearest, depth);
        if (fragment.value("blended").toBool()) {
            const QJsonObject words = fragment.value("blend").toObject();
            EXPECT_EQ(words.value("src"), QJsonValue("src-alpha"));
            EXPECT_EQ(words.value("dst"), QJsonValue("one"));
            EXPECT_EQ(words.value("src_alpha"), QJsonValue("one"));
            EXPECT_EQ(words.value("dst_alpha"), QJsonValue("zero"));
            EXPECT_EQ(words.value("equation"), QJsonValue("add"));
            EXPECT_EQ(words.value("equation_alpha"), QJsonValue("max"));
            EXPECT_EQ(words.value("constant"), QJsonValue(QJsonArray{0, 0, 0, 0}));
            EXPECT_EQ(words.value("srgb"), QJsonValue(false));
        } else {
            EXPECT_FALSE(fragment.contains("blend"));
        }
        EXPECT_FALSE(fragment.contains("linear")) << "only under sRGB";
    }
    EXPECT_NEAR(nearest, bufferDepth, 1e-7) << "the depth buffer keeps the nearest passing fragment's";
    const QJsonArray final = json.value("final").toArray();
    const TRgb observed = PixelOf(picture, at);
    EXPECT_EQ(final, (QJsonArray{observed[0], observed[1], observed[2]}));

    TBlendSetup sortedBlend = blend;
    sortedBlend.Sorted = true;
    const TRgb sortedPixel = PixelOf(RenderWith(sortedBlend, spins), at);
    EXPECT_EQ(json.value("sorted"), (QJsonArray{sortedPixel[0], sortedPixel[1], sortedPixel[2]}));
}

// No framebuffer keeps alpha below 1: with dst-alpha, zero a blended colour passes whole, also
// where an earlier blend would have left destination alpha below 1 in an RGBA buffer.
TEST_F(BlendSetupTest, DestinationAlphaReadsOneEverywhere)
{
    state.Fall = 2;
    TBlendSetup blend;
    blend.Colour = {GL_DST_ALPHA, GL_ZERO};
    blend.Alpha = TBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const QImage picture = RenderWith(blend, {0, 6, 10, 0});
    EXPECT_EQ(PixelOf(picture, RedAlone), (TRgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(picture, RedThenGreen), (TRgb{0, 255, 0}));
}

// No picture keeps an alpha, so what alpha's factors and equation compute changes no pixel, as the
// lab, the usage and the manual say. The colour's factors read destination alpha, so a kept alpha
// would show: after red at 0.5, a destination alpha of 0 would let green through whole.
TEST_F(BlendSetupTest, TheAlphaControlsChangeNoPixel)
{
    state.Fall = 2;
    const TSpinValues spins{0, 10, 10, 10};
    TBlendSetup colourOnly;
    colourOnly.Colour = {GL_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    const QImage reference = RenderWith(colourOnly, spins);
    struct AlphaCase
    {
        TBlendFactors Factors;
        GLenum Equation;
    };
    const AlphaCase cases[] = {
        {{GL_ZERO, GL_ZERO}, GL_FUNC_ADD},
        {{GL_ZERO, GL_ZERO}, GL_MAX},
        {{GL_ONE, GL_ONE}, GL_MIN},
        {{GL_SRC_ALPHA_SATURATE, GL_ZERO}, GL_FUNC_SUBTRACT},
        {{GL_ONE_MINUS_SRC_ALPHA, GL_ONE}, GL_FUNC_REVERSE_SUBTRACT},
    };
    for (const AlphaCase& row : cases) {
        TBlendSetup blend = colourOnly;
        blend.Alpha = row.Factors;
        blend.EquationAlpha = static_cast<int>(row.Equation);
        const QImage picture = RenderWith(blend, spins);
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                differing += picture.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "alpha factors 0x" << std::hex << row.Factors.Source << ", 0x"
                                << row.Factors.Destination << ", equation 0x" << row.Equation << std::dec
                                << ": pixels that differ from the colour-only set-up; at the red and green overlap "
                                << Text(PixelOf(picture, RedThenGreen)) << " against "
                                << Text(PixelOf(reference, RedThenGreen));
    }
}

// Under sRGB the scene's colours are sRGB values as stored and blending happens in linear light: a
// pixel that no blended fragment reached (the background, the lit sphere, the text, the axes, an
// opaque triangle drawn without blending) stores the byte it stores without sRGB. Over whole frames
// of every example, with text and axes, read with the history of the sRGB frame. The program
// decodes the fragment's colour in floating point and the framebuffer encodes it again before
// rounding to a byte: flat colours come back exactly, a lit colour that falls near half a step may
// land on the neighbouring byte, since llvmpipe encodes linear light to sRGB bytes by its own
// approximation. So: within 1, and on at most 1 pixel in 1000.
TEST_F(BlendSetupTest, UnderSrgbEveryUnblendedPixelKeepsItsByte)
{
    TViewState view;
    TOffscreenRenderer small(200, 150, view);
    TBlendSetup linear;
    linear.Srgb = true;
    struct View
    {
        std::uint8_t Fall;
        TVector3 Axis;
        float Angle;
        TSpinValues Spins;
    };
    const View views[] = {
        {0, {0, 0, 0}, 0, {}},
        {1, {0, 1, 0}, 30, {0, 2, 0, 0}},
        {2, {1, 0, 0}, 20, {0, 20, 10, 0}},
        {11, {0, 1, 0}, 60, {0, 10, 0, 0}},
        {12, {1, 1, 1}, 30, {0, 10, 0, 0}},
        {12, {0, 1, 0}, 0, {0, 20, 0, 0}},
    };
    int compared = 0;
    int offByOne = 0;
    for (const View& row : views) {
        SetCameraStartValues(view);
        view.Fall = row.Fall;
        view.RotAxis = row.Axis;
        view.Angle = row.Angle;
        view.AxesOn = true;
        const QImage plain = small.Render(view, row.Spins, true, {});
        const QImage srgb = small.Render(view, row.Spins, true, linear);
        const TFrameHistory frame = ReplayFrameHistory(small, view, row.Spins, true, linear);
        int differing = 0;
        frame.ForEach([&](const TPixelHistory& history) {
            if (std::any_of(history.Fragments.begin(), history.Fragments.end(),
                            [](const TFragment& fragment) { return fragment.Blended; }))
                return;
            ++compared;
            const TRgb expected = PixelOf(plain, {history.X, history.Y});
            const TRgb observed = PixelOf(srgb, {history.X, history.Y});
            offByOne += Farthest(expected, observed) == 1 ? 1 : 0;
            if (Farthest(expected, observed) > 1 && ++differing <= 3)
                ADD_FAILURE() << "example " << int(row.Fall) << ", pixel " << history.X << "," << history.Y
                              << ": without sRGB " << Text(expected) << ", with sRGB " << Text(observed);
        });
        EXPECT_EQ(differing, 0) << "example " << int(row.Fall);
    }
    EXPECT_GT(compared, 100000);
    EXPECT_LE(offByOne * 1000, compared) << offByOne << " of " << compared << " pixels 1 away";
    std::cout << compared << " unblended pixels, " << offByOne << " of them 1 away under sRGB, the others equal\n";
}

// A blended pixel under sRGB is the blend in linear light of the stored sRGB bytes: in 9.2 at
// alphas 0.5, red (255, 0, 0) over the background (255, 255, 230) gives Encode(0.5 Decode(s) +
// 0.5 Decode(d)) per channel, stored as a byte; green (0, 255, 0) over that byte the same way. GL
// blends the unrounded alpha in floating point; its stored byte is this within 1.
TEST_F(BlendSetupTest, UnderSrgbABlendedPixelIsTheBlendInLinearLight)
{
    state.Fall = 2;
    TBlendSetup linear;
    linear.Srgb = true;
    const QImage picture = RenderWith(linear, {0, 10, 10, 0});
    const auto over = [](const TRgb& source, const TRgb& destination) {
        TRgb stored{};
        for (int c = 0; c < 3; ++c)
            stored[c] = static_cast<int>(std::lround(
                255 * Encode(0.5 * Decode(source[c] / 255.0) + 0.5 * Decode(destination[c] / 255.0))));
        return stored;
    };
    const TRgb red = over({255, 0, 0}, Background);
    const TRgb green = over({0, 255, 0}, red);
    EXPECT_LE(Farthest(PixelOf(picture, RedAlone), red), 1)
        << "expected " << Text(red) << ", observed " << Text(PixelOf(picture, RedAlone));
    EXPECT_LE(Farthest(PixelOf(picture, RedThenGreen), green), 1)
        << "expected " << Text(green) << ", observed " << Text(PixelOf(picture, RedThenGreen));
    // The lit cube of 9.4 premultiplied in linear light blends as the straight one does, within 1.
    state.Fall = 12;
    state.RotAxis = {0, 1, 0};
    state.Angle = 30;
    TBlendSetup premultiplied = linear;
    premultiplied.Premultiplied = true;
    premultiplied.Colour = PremultipliedFactors;
    const QImage straightCube = RenderWith(linear, {0, 10, 0, 0});
    const QImage premultipliedCube = RenderWith(premultiplied, {0, 10, 0, 0});
    int farthest = 0;
    for (int y = 150; y < 450; y += 7)
        for (int x = 250; x < 550; x += 7)
            farthest = std::max(farthest, Farthest(PixelOf(straightCube, {x, y}), PixelOf(premultipliedCube, {x, y})));
    EXPECT_LE(farthest, 1) << "premultiplied against straight, in linear light";
}

} // namespace
