// A pixel's history against the examples' own numbers: which fragments reach the pixel, in which
// order, with which colours, and what the depth test and the blend equation make of them.
#include "Choices.h"
#include "GLTools.h"
#include "OffscreenFixture.h"
#include "PictureDiff.h"
#include "PixelHistory.h"
#include "PixelReport.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <random>
#include <span>

namespace {

// Where the perspective frame puts a point of the plane z = planeZ seen from (0, 0, 30): the
// picture pixel, counted from the top left, whose centre is nearest to it.
QPoint PictureOf(double x, double y, double planeZ)
{
    const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);  // field of view 50 degrees
    const double depth = 30.0 - planeZ;
    const double ndcX = f * x / depth / (800.0 / 600.0);
    const double ndcY = f * y / depth;
    return {static_cast<int>(std::floor((ndcX + 1) / 2 * 800)), static_cast<int>(std::floor((1 - ndcY) / 2 * 600))};
}

// alpha · source + (1 − alpha) · before, per channel, as GL blends with the alpha clamped.
TRgb Blend(double alpha, const TRgb& source, const TRgb& before)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    TRgb mixed{};
    for (int channel = 0; channel < 3; ++channel)
        mixed[channel] = static_cast<int>(std::lround(alpha * source[channel] + (1 - alpha) * before[channel]));
    return mixed;
}

bool Near(const TRgb& observed, const TRgb& expected, int tolerance)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(observed[channel] - expected[channel]) > tolerance)
            return false;
    return true;
}

std::string Text(const TRgb& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]).toStdString();
}

const TRgb Clear{255, 255, 230};

// A frame of 300 squares over the clear colour, unblended, in reds 0 to 199 and again, square k
// from (10 + k mod shifts, 10) to (20, 20) of GL's window coordinates (shifts 0: all from 10): one
// step of 300 quads, each with its own colour, under a projection of window coordinates.
struct TStackedSquares
{
    std::vector<GLfloat> Vertices, Colours;
    TFrameSteps Frame;
    explicit TStackedSquares(int shifts)
    {
        constexpr int Width = 800;
        constexpr int Height = 600;
        for (int k = 0; k < 300; ++k) {
            const auto left = static_cast<GLfloat>(10 + (shifts > 0 ? k % shifts : 0));
            const GLfloat corners[4][2] = {{left, 10}, {20, 10}, {20, 20}, {left, 20}};
            for (const auto& corner : corners) {
                Vertices.insert(Vertices.end(), {corner[0], corner[1]});
                Colours.insert(Colours.end(), {static_cast<GLfloat>(k % 200) / 255.0F, 0.0F, 0.0F, 1.0F});
            }
        }
        Frame.Width = Width;
        Frame.Height = Height;
        Frame.OwnCamera = false;
        // glOrtho(0, Width, 0, Height, -1, 1) by columns, and no camera.
        Frame.Projection = {2.0F / Width, 0, 0, 0, 0, 2.0F / Height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        Frame.CameraMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        TFrameStep squares;
        squares.Step = TDrawStep::RedPlane;
        squares.DepthTest = false;
        squares.Geometry = {GL_QUADS, 2, Vertices, {}, Colours, {}, 1, false};
        Frame.Steps.push_back(squares);
    }
};

class PixelHistoryTest : public OffscreenTest
{
protected:
    TPixelHistory History(const char* example, const TSpinValues& spins, QPoint pixel)
    {
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, QString::fromLatin1(example))->Code);
        return ReplayPixelHistory(*renderer, state, spins, true, pixel.x(), pixel.y());
    }
    // A random view of one of the examples, its axes on or off, and random values up to 24.
    TSpinValues RandomView(std::mt19937& random, std::span<const char* const> examples)
    {
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, examples[random() % examples.size()])->Code);
        SelectMotion(state, static_cast<int>(random() % 5));
        state.Angle = static_cast<float>(random() % 360);
        SelectViewpoint(state, static_cast<int>(random() % 4));
        SelectProjection(state, static_cast<int>(random() % 2));
        state.AxesOn = random() % 2 == 0;
        return {1, static_cast<int>(random() % 25), static_cast<int>(random() % 25), static_cast<int>(random() % 25)};
    }
    static void Print(const TPixelHistory& history)
    {
        for (const TFragment& fragment : history.Fragments)
            std::printf("  %d. %s face %d side %d: before %s source %s alpha %.2f depth %d blended %d after %s\n", fragment.Index,
                        DrawStepRow(fragment.Step).Id, fragment.Face, static_cast<int>(fragment.Side), Text(fragment.Before).c_str(),
                        Text(fragment.Source).c_str(), fragment.Alpha, static_cast<int>(fragment.Depth),
                        fragment.Blended ? 1 : 0, Text(fragment.After).c_str());
    }
};

// Inside all three triangles of 9.2, at (0, 1) of their plane: red, green, blue in that order,
// each with its value times 0.05 and blended over what is there.
TEST_F(PixelHistoryTest, Example92GivesRedGreenBlueWithTheirAlphas)
{
    const QPoint pixel = PictureOf(0, 1, 0);
    const TRgb sources[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const TDrawStep steps[3] = {TDrawStep::RedTriangle, TDrawStep::GreenTriangle, TDrawStep::BlueTriangle};
    for (const TSpinValues spins : {TSpinValues{1, 20, 10, 10}, TSpinValues{1, 5, 15, 0}, TSpinValues{1, 0, 0, 20},
                                    TSpinValues{1, 7, 13, 19}}) {
        const TPixelHistory history = History("9.2", spins, pixel);
        Print(history);
        EXPECT_EQ(history.Clear, Clear);
        ASSERT_EQ(history.Fragments.size(), 3U) << "values " << spins.Value1 << "," << spins.Value2 << "," << spins.Value3;
        const int values[3] = {spins.Value1, spins.Value2, spins.Value3};
        TRgb expected = Clear;
        for (int k = 0; k < 3; ++k) {
            const TFragment& fragment = history.Fragments[static_cast<std::size_t>(k)];
            EXPECT_EQ(fragment.Step, steps[k]);
            EXPECT_EQ(fragment.Source, sources[k]) << "fragment " << k + 1;
            EXPECT_FLOAT_EQ(fragment.Alpha, static_cast<float>(values[k] * 0.05));
            EXPECT_EQ(fragment.Depth, TDepthTest::Passed) << "9.2's depth test is on and passes all";
            EXPECT_TRUE(fragment.Blended);
            expected = Blend(values[k] * 0.05, sources[k], expected);
            EXPECT_TRUE(Near(fragment.After, expected, 2))
                << "fragment " << k + 1 << ": expected " << Text(expected) << ", observed " << Text(fragment.After);
        }
        EXPECT_EQ(history.Final, history.Fragments.back().After);
    }
}

// Where the 9.1 triangles overlap, at (0, -2): the parity of Value1 swaps their order, and the
// depth test is off.
TEST_F(PixelHistoryTest, Example91OrderFollowsTheParityOfValue1)
{
    const QPoint pixel = PictureOf(0, -2, 0);
    const TRgb red{255, 0, 0};
    const TRgb blue{0, 0, 255};
    for (const int value1 : {1, 2, 7, 20}) {
        const TPixelHistory history = History("9.1", {1, value1, 0, 0}, pixel);
        Print(history);
        ASSERT_EQ(history.Fragments.size(), 2U) << "Value1 " << value1;
        const bool odd = (value1 & 1) != 0;
        const TFragment& first = history.Fragments[0];
        const TFragment& second = history.Fragments[1];
        EXPECT_EQ(first.Step, odd ? TDrawStep::RedTriangle : TDrawStep::BlueTriangle) << "Value1 " << value1;
        EXPECT_EQ(second.Step, odd ? TDrawStep::BlueTriangle : TDrawStep::RedTriangle) << "Value1 " << value1;
        for (const TFragment& fragment : history.Fragments) {
            EXPECT_EQ(fragment.Depth, TDepthTest::Off);
            EXPECT_EQ(fragment.Source, fragment.Step == TDrawStep::RedTriangle ? red : blue);
            EXPECT_FLOAT_EQ(fragment.Alpha, fragment.Step == TDrawStep::RedTriangle ? 1.0F : 0.5F);
        }
        const TRgb expected = odd ? Blend(0.5, blue, red) : red;
        EXPECT_TRUE(Near(history.Final, expected, 2)) << "expected " << Text(expected) << ", observed " << Text(history.Final);
    }
}

// 9.3 turned by 270 degrees about y puts the cube's centre at (0, 0, -7), straight behind the
// sphere: at the picture's centre every cube fragment fails the depth test.
TEST_F(PixelHistoryTest, Example93CubeBehindTheSphereFailsTheDepthTest)
{
    SelectMotion(state, ChoiceByWord(MotionChoices, "y")->Code);
    state.Angle = 270.0F;
    const TPixelHistory history = History("9.3", {1, 10, 0, 0}, {400, 300});
    Print(history);
    int cubeFragments = 0;
    for (const TFragment& fragment : history.Fragments) {
        if (fragment.Step != TDrawStep::Cube)
            continue;
        ++cubeFragments;
        EXPECT_EQ(fragment.Depth, TDepthTest::Failed) << "cube fragment " << fragment.Index;
        EXPECT_EQ(fragment.After, fragment.Before);
    }
    EXPECT_GE(cubeFragments, 2) << "the cube's front and back faces both reach the pixel";
    ASSERT_FALSE(history.Fragments.empty());
    EXPECT_EQ(history.Fragments.front().Step, TDrawStep::Sphere);
    EXPECT_EQ(history.Final, history.Fragments.front().After) << "the sphere's colour stays";
}

// Through the centre of the unturned 9.3 sphere the eye meets its near side at z = 3 and its far
// side at z = -3: one fragment of each, the near one facing the eye, and whichever is drawn
// second loses or wins the depth test by its side alone.
TEST_F(PixelHistoryTest, SphereFragmentsNameTheirSide)
{
    const TPixelHistory history = History("9.3", {1, 0, 0, 0}, PictureOf(0, 0, 3));
    Print(history);
    std::vector<const TFragment*> sphere;
    for (const TFragment& fragment : history.Fragments)
        if (fragment.Step == TDrawStep::Sphere)
            sphere.push_back(&fragment);
    ASSERT_EQ(sphere.size(), 2U);
    EXPECT_NE(sphere[0]->Side, sphere[1]->Side);
    for (const TFragment* fragment : sphere) {
        EXPECT_NE(fragment->Side, TSide::None);
        EXPECT_EQ(fragment->Face, -1);
    }
    // The far side, drawn after the near one, fails; drawn before it, it is covered by it.
    const TFragment& second = *sphere[1];
    EXPECT_EQ(second.Depth, second.Side == TSide::Back ? TDepthTest::Failed : TDepthTest::Passed);
    for (const TFragment& fragment : history.Fragments) {
        if (fragment.Step != TDrawStep::Sphere) {
            EXPECT_EQ(fragment.Side, TSide::None) << "fragment " << fragment.Index;
        }
    }
}

// The GL state that a frame or a replay could leave changed: switches, functions, masks, boxes,
// colours and matrices, as numbers to compare.
std::vector<double> GLStateNumbers()
{
    std::vector<double> numbers;
    for (const GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_CULL_FACE, GL_STENCIL_TEST,
                                    GL_SCISSOR_TEST, GL_NORMALIZE, GL_AUTO_NORMAL, GL_COLOR_MATERIAL, GL_ALPHA_TEST,
                                    GL_LINE_SMOOTH, GL_TEXTURE_2D})
        numbers.push_back(glIsEnabled(capability));
    const auto integers = [&numbers](GLenum name, int count) {
        GLint values[16] = {};
        glGetIntegerv(name, values);
        numbers.insert(numbers.end(), values, values + count);
    };
    const auto floats = [&numbers](GLenum name, int count) {
        GLfloat values[16] = {};
        glGetFloatv(name, values);
        numbers.insert(numbers.end(), values, values + count);
    };
    for (const GLenum name : {GL_BLEND_SRC, GL_BLEND_DST, GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK, GL_STENCIL_FUNC, GL_STENCIL_REF,
                              GL_STENCIL_VALUE_MASK, GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_PASS, GL_STENCIL_WRITEMASK,
                              GL_STENCIL_CLEAR_VALUE, GL_MATRIX_MODE, GL_SHADE_MODEL, GL_FRONT_FACE})
        integers(name, 1);
    integers(GL_COLOR_WRITEMASK, 4);
    integers(GL_SCISSOR_BOX, 4);
    integers(GL_VIEWPORT, 4);
    floats(GL_COLOR_CLEAR_VALUE, 4);
    floats(GL_CURRENT_COLOR, 4);
    floats(GL_LINE_WIDTH, 1);
    floats(GL_MODELVIEW_MATRIX, 16);
    floats(GL_PROJECTION_MATRIX, 16);
    return numbers;
}

// One renderer takes pictures and histories in turn, over random views with and without the axes:
// every replay leaves the GL state as it found it, the last fragment ends at the final colour, and
// each picture equals the same picture from a renderer that never replayed anything. The first
// view is the one where the axes once switched the depth test off for every later replay.
TEST_F(PixelHistoryTest, ReplaysLeaveTheRendererAsTheyFoundIt)
{
    TViewState discarded;
    TOffscreenRenderer untouched(Width, Height, discarded);
    std::mt19937 random(20261216);
    const char* examples[] = {"9.1", "9.2", "9.3", "9.4"};
    for (int round = 0; round < 60; ++round) {
        SetCameraStartValues(state);
        TSpinValues spins{1, 10, 0, 0};
        int x = 400;
        int y = 300;
        if (round == 0) {
            state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, "9.3")->Code);
            SelectMotion(state, ChoiceByWord(MotionChoices, "y")->Code);
            state.Angle = 270.0F;
            state.AxesOn = true;
        } else {
            spins = RandomView(random, examples);
            x = 250 + static_cast<int>(random() % 300);
            y = 150 + static_cast<int>(random() % 300);
        }
        const std::string where = "round " + std::to_string(round) + " at " + std::to_string(x) + ", " + std::to_string(y);
        TViewState drawn = state;
        const QImage before = renderer->Render(drawn, spins);
        renderer->MakeCurrent();
        const std::vector<double> found = GLStateNumbers();
        const TPixelHistory history = ReplayPixelHistory(*renderer, state, spins, true, x, y);
        renderer->MakeCurrent();
        EXPECT_EQ(GLStateNumbers(), found) << where << ": the replay changed the renderer's GL state";
        EXPECT_EQ(history.Fragments.empty() ? history.Clear : history.Fragments.back().After, history.Final) << where;

        TViewState again = state;
        const QImage after = renderer->Render(again, spins);
        TViewState fresh = state;
        const QImage reference = untouched.Render(fresh, spins);
        EXPECT_EQ(ComparePictures(before, reference, 0).Count, 0) << where << ": the picture before this history";
        EXPECT_EQ(ComparePictures(after, reference, 0).Count, 0) << where << ": the picture after this history";
    }
}

// Pixel-store state that another caller may leave in a context: rows padded to 8 bytes, 1000
// pixels long, skips, swapped bytes, flipped rows. Each transfer must set what its buffer assumes.
struct TStoreSetting
{
    GLenum Name;
    GLint Value;
};
const TStoreSetting HostilePixelStore[] = {
    {GL_PACK_ALIGNMENT, 8},     {GL_PACK_ROW_LENGTH, 1000},  {GL_PACK_SKIP_PIXELS, 3},  {GL_PACK_SKIP_ROWS, 2},
    {GL_PACK_SWAP_BYTES, 1},    {GL_PACK_LSB_FIRST, 1},      {GL_PACK_INVERT_MESA, 1},  {GL_UNPACK_ALIGNMENT, 8},
    {GL_UNPACK_ROW_LENGTH, 1000}, {GL_UNPACK_SKIP_PIXELS, 3}, {GL_UNPACK_SKIP_ROWS, 2}, {GL_UNPACK_SWAP_BYTES, 1},
    {GL_UNPACK_LSB_FIRST, 1},
};

// The same pictures, histories and glyphs from a context whose pixel-store state was left awry as
// from a clean one, and the state is still as it was left afterwards.
TEST_F(PixelHistoryTest, PixelTransfersSetTheStateTheirBuffersAssume)
{
    constexpr int Wide = 203;
    constexpr int High = 151;
    TViewState discarded;
    TOffscreenRenderer clean(Wide, High, discarded);
    TOffscreenRenderer awry(Wide, High, discarded);
    awry.MakeCurrent();
    for (const TStoreSetting& setting : HostilePixelStore)
        glPixelStorei(setting.Name, setting.Value);
    const auto drawGlyphs = [](TOffscreenRenderer& renderer) {
        renderer.MakeCurrent();
        const GLuint base = glGenLists(256);
        GLTools::MakeFontLists(base, "Arial", 20);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, Wide, 0, High, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        GLTools::PrintText(base, "Transparenz \xFC\xDF", 5, 60);
        glDeleteLists(base, 256);
        return renderer.ReadBack();
    };
    const QImage glyphs = drawGlyphs(clean);
    EXPECT_EQ(ComparePictures(drawGlyphs(awry), glyphs, 0).Count, 0) << "glyphs compiled under the awry state";

    TBlendSetup premultiplied;
    premultiplied.Premultiplied = true;
    for (const TBlendSetup& blend : {TBlendSetup{}, premultiplied}) {
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, "9.4")->Code);
        SelectMotion(state, ChoiceByWord(MotionChoices, "all")->Code);
        state.Angle = 30.0F;
        const TSpinValues spins{1, 10, 0, 0};
        TViewState first = state;
        TViewState second = state;
        EXPECT_EQ(ComparePictures(awry.Render(first, spins, true, blend), clean.Render(second, spins, true, blend), 0).Count, 0)
            << "premultiplied " << blend.Premultiplied;
        const TFrameHistory fromAwry = ReplayFrameHistory(awry, state, spins, true, blend);
        const TFrameHistory fromClean = ReplayFrameHistory(clean, state, spins, true, blend);
        EXPECT_EQ(fromAwry.Counts, fromClean.Counts);
        EXPECT_EQ(fromAwry.Final, fromClean.Final);
        for (const QPoint at : {QPoint(Wide / 2, High / 2), QPoint(Wide - 1, High - 1), QPoint(0, 0)})
            EXPECT_EQ(HistoryJson(ReplayPixelHistory(awry, state, spins, true, at.x(), at.y(), blend)).toStdString(),
                      HistoryJson(fromClean.At(at.x(), at.y())).toStdString());
    }
    awry.MakeCurrent();
    for (const TStoreSetting& setting : HostilePixelStore) {
        GLint value = -1;
        glGetIntegerv(setting.Name, &value);
        EXPECT_EQ(value, setting.Value) << "pixel-store parameter 0x" << std::hex << setting.Name;
    }
}

// More fragments than the 8-bit stencil counts: the list stops at 254 and says so, and the final
// colour is still the frame's. 300 unblended squares over the pixel, the k-th of red k mod 200.
TEST_F(PixelHistoryTest, LongHistoriesAreCutVisiblyAndKeepTheRealFinalColour)
{
    const TStackedSquares squares(0);
    const TPixelHistory history = ReplayPixelHistory(*renderer, squares.Frame, 15, Height - 1 - 15);
    EXPECT_TRUE(history.Truncated);
    ASSERT_EQ(history.Fragments.size(), 254U);
    EXPECT_EQ(history.Fragments.back().After, (TRgb{53, 0, 0})) << "the 254th square is red 253 mod 200";
    EXPECT_EQ(history.Final, (TRgb{99, 0, 0})) << "the 300th square is red 299 mod 200";
    EXPECT_TRUE(HistoryText(history).contains(QStringLiteral("Nach 254 Fragmenten abgeschnitten")))
        << HistoryText(history).toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(HistoryJson(history).toUtf8()).object().value("truncated"), QJsonValue(true));

    const TPixelHistory shorter = ReplayPixelHistory(*renderer, squares.Frame, 25, Height - 1 - 25);
    EXPECT_FALSE(shorter.Truncated) << "no square reaches that pixel";
    EXPECT_TRUE(shorter.Fragments.empty());
}

// 9.4 at (1.2, 1.2) of the cube's front face, clear of the sphere: unturned, the front face (+z,
// drawn first) shuts the back face (-z, drawn last) out; turned by 180 degrees about y the back
// face is drawn first and the front face is blended over it.
TEST_F(PixelHistoryTest, Example94TheDrawingOrderOfTheFacesDecides)
{
    const QPoint pixel = PictureOf(1.2, 1.2, 2.0);
    for (const float angle : {0.0F, 180.0F}) {
        SelectMotion(state, ChoiceByWord(MotionChoices, angle == 0.0F ? "none" : "y")->Code);
        state.Angle = angle;
        const TPixelHistory history = History("9.4", {1, 10, 0, 0}, pixel);
        Print(history);
        ASSERT_EQ(history.Fragments.size(), 2U) << "angle " << angle;
        const TFragment& first = history.Fragments[0];
        const TFragment& last = history.Fragments[1];
        EXPECT_EQ(first.Step, TDrawStep::Cube);
        EXPECT_EQ(first.Face, 1) << "+z is drawn first";
        EXPECT_EQ(last.Face, 6) << "-z is drawn last";
        EXPECT_EQ(first.Depth, TDepthTest::Passed);
        EXPECT_EQ(last.Depth, angle == 0.0F ? TDepthTest::Failed : TDepthTest::Passed) << "angle " << angle;
        EXPECT_TRUE(Near(first.After, Blend(0.5, first.Source, Clear), 2));
    }
}

// A black pixel of the title: its one fragment is the title's glyph in the title's colour.
TEST_F(PixelHistoryTest, TitleGlyphHasTheTitlesColour)
{
    const QImage frame = Render();
    QPoint glyph(-1, -1);
    for (int y = 0; y < 150 && glyph.x() < 0; ++y)
        for (int x = 0; x < 800; ++x)
            if (frame.pixel(x, y) == qRgb(0, 0, 0)) {
                glyph = {x, y};
                break;
            }
    ASSERT_GE(glyph.x(), 0) << "no black title pixel";
    const TPixelHistory history = History("none", {}, glyph);
    Print(history);
    ASSERT_EQ(history.Fragments.size(), 1U);
    EXPECT_EQ(history.Fragments[0].Step, TDrawStep::Title);
    EXPECT_EQ(history.Fragments[0].Source, (TRgb{0, 0, 0}));
    EXPECT_EQ(history.Final, (TRgb{0, 0, 0}));
}

// Over random views and pixels: each fragment starts from the one before, a failed one changes
// nothing, a blended one obeys the equation within 2/255, an unblended one that passed is its
// source, and the last is the picture's pixel.
TEST_F(PixelHistoryTest, RandomViewsKeepTheInvariants)
{
    std::mt19937 random(20261215);
    const char* examples[] = {"none", "9.1", "9.2", "9.3", "9.4"};
    int fragments = 0;
    for (int round = 0; round < 400; ++round) {
        SetCameraStartValues(state);
        const TSpinValues spins = RandomView(random, examples);
        TViewState drawn = state;
        const QImage picture = renderer->Render(drawn, spins);
        // Mostly where something is drawn: up to 50 tries for a pixel that is not the clear colour.
        int x = 0;
        int y = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            x = static_cast<int>(random() % 800);
            y = static_cast<int>(random() % 600);
            if (picture.pixel(x, y) != qRgb(Clear[0], Clear[1], Clear[2]))
                break;
        }
        const TPixelHistory history = ReplayPixelHistory(*renderer, state, spins, true, x, y);
        const QRgb pixel = picture.pixel(x, y);
        const std::string where = "round " + std::to_string(round) + " at " + std::to_string(x) + ", " + std::to_string(y);
        EXPECT_EQ(history.Final, (TRgb{qRed(pixel), qGreen(pixel), qBlue(pixel)})) << where;
        TRgb before = history.Clear;
        for (const TFragment& fragment : history.Fragments) {
            ++fragments;
            EXPECT_EQ(fragment.Before, before) << where;
            if (fragment.Depth == TDepthTest::Failed)
                EXPECT_EQ(fragment.After, fragment.Before) << where;
            else if (fragment.Blended)
                EXPECT_TRUE(Near(fragment.After, Blend(fragment.Alpha, fragment.Source, fragment.Before), 2))
                    << where << ": fragment " << fragment.Index << " expected "
                    << Text(Blend(fragment.Alpha, fragment.Source, fragment.Before)) << ", observed "
                    << Text(fragment.After);
            else
                EXPECT_EQ(fragment.After, fragment.Source) << where;
            before = fragment.After;
        }
        EXPECT_EQ(before, history.Final) << where;
    }
    std::printf("%d fragments in 400 histories\n", fragments);
    EXPECT_GT(fragments, 400);
}

// Every pixel's history at once equals the one pixel's own replay: over random views and blend
// set-ups, at random pixels where fragments meet and at random pixels anywhere, the JSON is the same.
TEST_F(PixelHistoryTest, TheWholeFramesHistoriesEqualEachPixelsOwn)
{
    std::mt19937 random(20261216);
    const char* examples[] = {"9.1", "9.2", "9.3", "9.4"};
    TBlendSetup setups[4];
    setups[1].DepthWrite = false;
    setups[2].Colour = {GL_ONE, GL_ONE};
    setups[3].Sorted = true;
    int compared = 0;
    int layered = 0;
    int sided = 0;
    int failed = 0;
    for (int round = 0; round < 12; ++round) {
        SetCameraStartValues(state);
        const TSpinValues spins = RandomView(random, examples);
        const TBlendSetup& blend = setups[round % 4];
        const TFrameHistory frame = ReplayFrameHistory(*renderer, state, spins, true, blend);
        ASSERT_EQ(frame.Width, Width);
        ASSERT_EQ(frame.Height, Height);
        TViewState drawn = state;
        renderer->DrawFrame(drawn, spins, true, blend);
        const QImage picture = renderer->ReadBack();
        for (int sample = 0, found = 0; sample < 2000 && found < 8; ++sample) {
            const int x = static_cast<int>(random() % Width);
            const int y = static_cast<int>(random() % Height);
            const bool anywhere = found < 2;
            if (!anywhere && frame.Told(x, y) < 2)
                continue;
            ++found;
            ++compared;
            const TPixelHistory own = ReplayPixelHistory(*renderer, state, spins, true, x, y, blend);
            const TPixelHistory fromFrame = frame.At(x, y);
            EXPECT_EQ(HistoryJson(fromFrame).toStdString(), HistoryJson(own).toStdString())
                << "round " << round << ", example " << int(state.Fall) << ", pixel " << x << "," << y;
            const QRgb shown = picture.pixel(x, y);
            EXPECT_EQ(fromFrame.Final, (TRgb{qRed(shown), qGreen(shown), qBlue(shown)}));
            layered += own.Fragments.size() >= 2 ? 1 : 0;
            for (const TFragment& fragment : own.Fragments) {
                sided += fragment.Side != TSide::None ? 1 : 0;
                failed += fragment.Depth == TDepthTest::Failed ? 1 : 0;
            }
        }
    }
    std::printf("%d pixels compared, %d with two or more fragments, %d sided and %d failed fragments\n", compared,
                layered, sided, failed);
    EXPECT_GE(layered, 60);
    EXPECT_GE(sided, 10);
    EXPECT_GE(failed, 5);
}

// Frames of every width modulo 4 and odd heights: GL pads the rows of its reads to 4 bytes unless
// told otherwise, which puts the rows of one-byte planes (the stencil counts) and of three-byte
// pictures elsewhere. Every pixel's final colour is the picture's, and pixels where fragments
// meet, and the last column and top row, have each pixel's own history.
TEST_F(PixelHistoryTest, TheWholeFramesHistoriesHoldAtOddSizes)
{
    std::mt19937 random(35);
    const char* examples[] = {"9.2", "9.3", "9.4"};
    for (const auto& [width, height] : {std::pair{200, 151}, {201, 149}, {202, 77}, {203, 123}}) {
        TViewState sized;
        TOffscreenRenderer small(width, height, sized);
        ASSERT_EQ(small.SetUpProblems(), "");
        const TSpinValues spins = RandomView(random, examples);
        sized = state;
        const TFrameHistory frame = ReplayFrameHistory(small, sized, spins, true, {});
        ASSERT_EQ(frame.Width, width);
        ASSERT_EQ(frame.Height, height);
        TViewState drawn = sized;
        const QImage picture = small.Render(drawn, spins);
        int differing = 0;
        int layered = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb shown = picture.pixel(x, y);
                differing += frame.Final[static_cast<std::size_t>(y) * width + x] == TRgb{qRed(shown), qGreen(shown), qBlue(shown)} ? 0 : 1;
                layered += frame.Told(x, y) >= 2 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << width << "x" << height << ": pixels whose final colour is not the picture's";
        EXPECT_GT(layered, 0) << width << "x" << height << ": no pixel where fragments meet";
        std::vector<QPoint> pixels{{width - 1, height / 2}, {width / 2, 0}, {width - 1, 0}};
        for (int sample = 0; sample < 4000 && pixels.size() < 8; ++sample) {
            const QPoint at(static_cast<int>(random() % width), static_cast<int>(random() % height));
            if (frame.Told(at.x(), at.y()) >= 2)
                pixels.push_back(at);
        }
        for (const QPoint at : pixels)
            EXPECT_EQ(HistoryJson(frame.At(at.x(), at.y())).toStdString(),
                      HistoryJson(ReplayPixelHistory(small, sized, spins, true, at.x(), at.y())).toStdString())
                << width << "x" << height << ", pixel " << at.x() << "," << at.y();
    }
}

// A pixel with more fragments than the stencil counts is cut as the one pixel's history cuts it.
TEST_F(PixelHistoryTest, TheWholeFramesHistoriesAreCutAsEachPixelsOwn)
{
    const TStackedSquares squares(3);
    const TFrameHistory frame = ReplayFrameHistory(*renderer, squares.Frame);
    for (const QPoint at : {QPoint(15, Height - 1 - 15), QPoint(11, Height - 1 - 15), QPoint(25, Height - 1 - 25)})
        EXPECT_EQ(HistoryJson(frame.At(at.x(), at.y())).toStdString(),
                  HistoryJson(ReplayPixelHistory(*renderer, squares.Frame, at.x(), at.y())).toStdString());
    EXPECT_TRUE(frame.At(15, Height - 1 - 15).Truncated);
    EXPECT_EQ(frame.Told(10, Height - 1 - 15), 100) << "every third square starts at x = 10";
}

} // namespace
