// A pixel's history against the examples' own numbers: which fragments reach the pixel, in which
// order, with which colours, and what the depth test and the blend equation make of them.
#include "Choices.h"
#include "OffscreenFixture.h"
#include "PixelHistory.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <random>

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

class PixelHistoryTest : public OffscreenTest
{
protected:
    TPixelHistory History(const char* example, const TSpinValues& spins, QPoint pixel)
    {
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, QString::fromLatin1(example))->Code);
        return ReplayPixelHistory(*renderer, state, spins, true, pixel.x(), pixel.y());
    }
    static void Print(const TPixelHistory& history)
    {
        for (const TFragment& fragment : history.Fragments)
            std::printf("  %d. %s face %d: before %s source %s alpha %.2f depth %d blended %d after %s\n", fragment.Index,
                        DrawStepRow(fragment.Step).Id, fragment.Face, Text(fragment.Before).c_str(),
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
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, examples[random() % 5])->Code);
        SelectMotion(state, static_cast<int>(random() % 5));
        state.Angle = static_cast<float>(random() % 360);
        SelectViewpoint(state, static_cast<int>(random() % 4));
        SelectProjection(state, static_cast<int>(random() % 2));
        state.AxesOn = random() % 2 == 0;
        const TSpinValues spins{1, static_cast<int>(random() % 25), static_cast<int>(random() % 25),
                                static_cast<int>(random() % 25)};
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

} // namespace
