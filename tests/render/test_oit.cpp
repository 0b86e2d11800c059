// The order-independent methods against the exact answer over random views, the weighted method
// against the paper's formula with stated numbers, and the error map against a difference computed
// here.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "OffscreenFixture.h"
#include "FrameSteps.h"
#include "Oit.h"
#include "OitReport.h"
#include "PixelReport.h"
#include "PixelHistory.h"
#include "ReadPixels.h"
#include "RenderSetup.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

namespace {

using OitTest = SizedOffscreenTest<200, 150>;

int Difference(const QImage& picture, int x, int y, const TRgb& expected)
{
    const QRgb pixel = picture.pixel(x, y);
    return std::max({std::abs(qRed(pixel) - expected[0]), std::abs(qGreen(pixel) - expected[1]),
                     std::abs(qBlue(pixel) - expected[2])});
}

// The transparent fragments that the exact answer blends at a pixel.
int Layers(const TPixelHistory& history)
{
    int layers = 0;
    for (const std::size_t index : SortedOrder(history)) {
        const TFragment& fragment = history.Fragments[index];
        layers += IsTransparentPart(fragment.Blended, fragment.Alpha) ? 1 : 0;
    }
    return layers;
}

// A method's tolerance at a pixel of that many layers, in 255ths. Lists blend each layer at 8 bits
// as GL does; peeling and dual peeling sum their layers in float and round once, which lacks each
// layer's rounding: ceil(layers / 2) more. Every method takes each fragment's alpha as GL interpolates
// it across the triangle, where the history's model takes the step's alpha: GL then stores the byte
// below now and then (0.4999 * 255 gives 127, not 128), which can move each layer by 1, as it moves
// the sorted frame against the same model (test_sorted_order). So: lists one a layer, at least 1;
// peeling one a layer plus ceil(layers / 2).
int Tolerance(TOitMethod method, int layers)
{
    const int interpolated = std::max(1, layers);
    return method == TOitMethod::Lists ? interpolated : interpolated + (layers + 1) / 2;
}

struct TViewCase
{
    TViewState View;
    TSpinValues Spins;
};

// Random views of 9.3, 9.4 and the planes, seeded; MORVENTA_OIT_VIEWS sets how many. Every other
// view of the planes has an opaque red plane and every fourth view the axes: opaque depth that
// each of the later transparent steps must be tested against with its own depth function.
std::vector<TViewCase> RandomViews(unsigned seed)
{
    const char* count = std::getenv("MORVENTA_OIT_VIEWS");
    const int views = count != nullptr ? std::max(1, std::atoi(count)) : 6;
    std::mt19937 random(seed);
    const std::uint8_t falls[] = {11, 12, 21};
    const TVector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    std::vector<TViewCase> cases;
    for (int k = 0; k < views; ++k) {
        TViewCase one;
        SetCameraStartValues(one.View);
        one.View.Fall = falls[k % 3];
        one.View.RotAxis = axes[random() % 4];
        one.View.Angle = static_cast<float>(random() % 360);
        one.View.Perspective = random() % 4 != 0;
        const auto alpha = [&random] { return static_cast<std::int32_t>(1 + random() % 19); };
        one.Spins = {0, alpha(), alpha(), alpha()};
        if (one.View.Fall == 21 && k % 2 == 1)
            one.Spins.Value1 = 22;
        one.View.AxesOn = k % 4 == 3;
        cases.push_back(one);
    }
    return cases;
}

struct TComparison
{
    int Beyond = 0;       // pixels beyond the tolerance
    int Largest = 0;      // the largest difference seen
    int Complexity = 0;   // the most fragments at one pixel
    std::string First;    // where the first pixel beyond lay
};

// Renders the view with the method and compares every pixel with the history's exact answer.
TComparison Compare(TOffscreenRenderer& renderer, const TViewCase& one, TOitSetup oit, bool peelByComplexity)
{
    TViewState view = one.View;
    const TFrameHistory frame = ReplayFrameHistory(renderer, view, one.Spins, false, {});
    TComparison result;
    for (const std::uint8_t count : frame.Counts)
        result.Complexity = std::max<int>(result.Complexity, count);
    if (peelByComplexity)
        oit.Number = oit.Method == TOitMethod::DualPeel ? (result.Complexity + 1) / 2 : result.Complexity;
    TBlendSetup blend;
    blend.Oit = oit;
    const QImage picture = renderer.Render(view, one.Spins, false, blend);
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const TPixelHistory history = frame.At(x, y);
            const int difference = Difference(picture, x, y, frame.Sorted[static_cast<std::size_t>(y) * frame.Width + x]);
            result.Largest = std::max(result.Largest, difference);
            if (difference > Tolerance(oit.Method, Layers(history)) && result.Beyond++ == 0)
                result.First = "example " + std::to_string(view.Fall) + " angle " + std::to_string(view.Angle) +
                               " pixel " + std::to_string(x) + "," + std::to_string(y) + " difference " +
                               std::to_string(difference) + " layers " + std::to_string(Layers(history));
        }
    return result;
}

struct TExactCase
{
    const char* Name;
    TOitMethod Method;
    int Number;  // 0: from the frame's depth complexity
};

const TExactCase ExactCases[] = {
    {"peel:N, N the depth complexity", TOitMethod::Peel, 0},
    {"dual-peel:N, 2N at least the depth complexity", TOitMethod::DualPeel, 0},
    {"lists within their budget of 16", TOitMethod::Lists, 16},
};

} // namespace

// Peeling as deep as the frame, dual peeling, and lists within their budget give the exact answer
// at every pixel of random views, within the method's tolerance.
TEST_F(OitTest, ExactMethodsEqualTheExactAnswerOverRandomViews)
{
    const std::vector<TViewCase> views = RandomViews(3401);
    for (const TExactCase& exact : ExactCases) {
        int largest = 0;
        for (const TViewCase& one : views) {
            const TComparison result = Compare(*renderer, one, {exact.Method, exact.Number}, exact.Number == 0);
            largest = std::max(largest, result.Largest);
            EXPECT_EQ(result.Beyond, 0) << exact.Name << ": " << result.First;
        }
        std::cout << exact.Name << ": largest difference " << largest << "/255 over " << views.size() << " views\n";
    }
}

// The same comparison finds a method that is wrong on purpose: a peel that skips its second layer,
// and lists that keep only their nearest fragment.
TEST_F(OitTest, APeelThatSkipsALayerOrAListOfTheNearestAloneFails)
{
    const std::vector<TViewCase> views = RandomViews(3401);
    const std::pair<int, TExactCase> faults[] = {{1, ExactCases[0]}, {2, ExactCases[2]}};
    for (const auto& [fault, exact] : faults) {
        int beyond = 0;
        SetOitFault(fault);
        for (const TViewCase& one : views)
            beyond += Compare(*renderer, one, {exact.Method, exact.Number}, exact.Number == 0).Beyond;
        SetOitFault(0);
        EXPECT_GT(beyond, 0) << exact.Name << " with fault " << fault << " passed everywhere";
    }
}

namespace {

// The weighted result of McGuire and Bavoil (2013) at a pixel, from stated numbers: each fragment's
// colour and alpha as bytes, and its eye distance; the weight of equation 7 or 10; the background.
struct TWeightedFragment
{
    double Colour[3];  // 0..1
    double Alpha;      // its byte / 255
    double EyeDistance;
};

// Window depth under gluPerspective(50, aspect, 1, 100) at that eye distance.
double WindowDepth(double eyeDistance)
{
    const double n = 1.0, f = 100.0;
    const double ndc = (f + n) / (f - n) - 2.0 * f * n / ((f - n) * eyeDistance);
    return (ndc + 1.0) / 2.0;
}

double Weight(int equation, const TWeightedFragment& fragment)
{
    const double z = fragment.EyeDistance;
    if (equation == 10)
        return fragment.Alpha * std::max(1e-2, 3e3 * std::pow(1.0 - WindowDepth(z), 3.0));
    return fragment.Alpha * std::clamp(10.0 / (1e-5 + std::pow(z / 5.0, 2.0) + std::pow(z / 200.0, 6.0)), 1e-2, 3e3);
}

// (sum of c a w / sum of a w) (1 - product of (1 - a)) + background product of (1 - a), in bytes.
std::array<double, 3> WeightedResult(int equation, const std::vector<TWeightedFragment>& fragments,
                                     const std::array<double, 3>& background)
{
    double sums[4] = {0, 0, 0, 0};
    double revealage = 1.0;
    for (const TWeightedFragment& fragment : fragments) {
        const double w = Weight(equation, fragment);
        for (int c = 0; c < 3; ++c)
            sums[c] += fragment.Colour[c] * fragment.Alpha * w;
        sums[3] += fragment.Alpha * w;
        revealage *= 1.0 - fragment.Alpha;
    }
    std::array<double, 3> result{};
    for (int c = 0; c < 3; ++c)
        result[c] = 255.0 * (sums[c] / sums[3] * (1.0 - revealage) + background[c] * revealage);
    return result;
}

// Where the ray through a picture pixel's centre meets the plane z = sx (x - 0.7) + sy (y - 0.4),
// seen from (0, 0, 30) with a field of view of 50 degrees: its eye distance along the view axis.
double PlaneEyeDistance(int px, int py, int width, int height, double sx, double sy, double* hitX = nullptr,
                        double* hitY = nullptr)
{
    const double t = std::tan(25.0 * std::acos(-1.0) / 180.0);
    const double dx = ((px + 0.5) / width * 2.0 - 1.0) * t * width / height;
    const double dy = (1.0 - (py + 0.5) / height * 2.0) * t;
    const double distance = (30.0 + sx * 0.7 + sy * 0.4) / (1.0 + sx * dx + sy * dy);
    if (hitX != nullptr) {
        *hitX = distance * dx;
        *hitY = distance * dy;
    }
    return distance;
}

} // namespace

// The planes unturned, Value 10, 14, 8 (alphas 0.5, 0.7, 0.4: bytes 128, 178, 102), at a pixel of all
// three rectangles; and 9.2 at a pixel of the red and the green triangle alone, in one plane 30 from
// the eye. Background (255, 255, 230).
TEST_F(OitTest, WeightedBlendingIsThePapersFormula)
{
    const std::array<double, 3> background{1.0, 1.0, 230.0 / 255.0};
    const double alphas[3] = {128.0 / 255.0, 178.0 / 255.0, 102.0 / 255.0};
    const double colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The planes' slopes: rising toward 90, 210 and 330 degrees with slope 0.5.
    const double slopes[3][2] = {{0.0, 0.5}, {-0.4330127, -0.25}, {0.4330127, -0.25}};
    const double rectangles[3][4] = {{-6, 2, -3, 5}, {-2, 6, -3, 5}, {-4, 4, -6, 2}};
    const int px = 94, py = 80;
    std::vector<TWeightedFragment> planes;
    for (int k = 0; k < 3; ++k) {
        double x = 0, y = 0;
        const double distance = PlaneEyeDistance(px, py, Width, Height, slopes[k][0], slopes[k][1], &x, &y);
        ASSERT_TRUE(x > rectangles[k][0] + 0.5 && x < rectangles[k][1] - 0.5 && y > rectangles[k][2] + 0.5 &&
                    y < rectangles[k][3] - 0.5)
            << "rectangle " << k << " at " << x << "," << y;
        planes.push_back({{colours[k][0], colours[k][1], colours[k][2]}, alphas[k], distance});
    }
    // 9.2 at (-3, 3) of the plane: red and green, not blue.
    const std::vector<TWeightedFragment> triangles = {{{1, 0, 0}, alphas[0], 30.0}, {{0, 1, 0}, alphas[1], 30.0}};
    struct
    {
        std::uint8_t Fall;
        int Equation, X, Y;
        const std::vector<TWeightedFragment>& Fragments;
    } const cases[] = {
        {21, 7, px, py, planes}, {21, 10, px, py, planes}, {2, 7, 83, 58, triangles}, {2, 10, 83, 58, triangles}};
    for (const auto& weighted : cases) {
        TViewState view;
        SetCameraStartValues(view);
        view.Fall = weighted.Fall;
        TBlendSetup blend;
        blend.Oit = {TOitMethod::Weighted, weighted.Equation};
        const QImage picture = renderer->Render(view, {0, 10, 14, 8}, false, blend);
        const auto expected = WeightedResult(weighted.Equation, weighted.Fragments, background);
        const QRgb pixel = picture.pixel(weighted.X, weighted.Y);
        const int got[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(got[c] - expected[c]), 2.0)
                << "example " << int(weighted.Fall) << ", equation " << weighted.Equation << ", channel " << c
                << ": picture " << got[c] << ", formula " << expected[c];
    }
}

// The tool's error map and its figures against the difference of its picture from the exact answer,
// both computed here: the largest, the mean, the share beyond 2/255, the depth complexity, and each
// pixel's colour class (0 white, 1-2 pale yellow, 3-7 orange, 8-31 red, 32 and more purple).
TEST_F(OitTest, TheErrorMapAndItsFiguresAreTheDifferenceFromTheExactAnswer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picturePath = folder.filePath(QStringLiteral("p.png"));
    const QString mapPath = folder.filePath(QStringLiteral("m.png"));
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, {"--example", "planes", "--values", "10,14,8", "--motion", "y", "--angle", "30",
                                   "--no-text", "--size", "200x150", "--oit", "weighted", "--error-map", mapPath, "--json",
                                   picturePath});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonObject figures = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    const QImage picture(picturePath);
    const QImage map(mapPath);
    ASSERT_FALSE(picture.isNull());
    ASSERT_FALSE(map.isNull());

    TViewState view;
    SetCameraStartValues(view);
    view.Fall = 21;
    view.RotAxis = {0, 1, 0};
    view.Angle = 30;
    const TFrameHistory frame = ReplayFrameHistory(*renderer, view, {0, 10, 14, 8}, false, {});
    int largest = 0, over = 0, complexity = 0;
    double sum = 0;
    const QRgb classes[5] = {qRgb(255, 255, 255), qRgb(255, 236, 150), qRgb(253, 160, 60), qRgb(215, 40, 30), qRgb(80, 0, 80)};
    int wrongClass = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * Width + x;
            const int difference = Difference(picture, x, y, frame.Sorted[at]);
            largest = std::max(largest, difference);
            sum += difference;
            over += difference > 2 ? 1 : 0;
            complexity = std::max<int>(complexity, frame.Counts[at]);
            const int expectedClass = difference >= 32 ? 4 : difference >= 8 ? 3 : difference >= 3 ? 2 : difference >= 1 ? 1 : 0;
            wrongClass += (map.pixel(x, y) & 0xffffffU) != (classes[expectedClass] & 0xffffffU) ? 1 : 0;
        }
    EXPECT_EQ(figures.value("method").toString(), QStringLiteral("weighted"));
    EXPECT_EQ(figures.value("largest").toInt(), largest);
    EXPECT_NEAR(figures.value("mean").toDouble(), sum / (Width * Height), 1e-9);
    EXPECT_NEAR(figures.value("share_over_2").toDouble(), static_cast<double>(over) / (Width * Height), 1e-9);
    EXPECT_EQ(figures.value("depth_complexity").toInt(), complexity);
    EXPECT_EQ(wrongClass, 0);
    EXPECT_GT(largest, 2) << "the weighted method errs somewhere in this view";
    EXPECT_GT(map.height(), Height) << "a legend below the map";
}

// The history explains each method at the planes' pixel of three layers: peeling takes them from
// the front, one a pass, and leaves the farthest to a third pass; dual peeling takes the nearest and
// the farthest in its first pass; a list of budget 2 cuts the last drawn; the weighted account ends
// in the colour that the method draws there.
TEST_F(OitTest, TheHistoryExplainsEachMethod)
{
    TViewState view;
    SetCameraStartValues(view);
    view.Fall = 21;
    const TSpinValues spins{0, 10, 14, 8};
    const TPixelHistory history = ReplayPixelHistory(*renderer, view, spins, false, 94, 80);
    std::vector<const TFragment*> nearFirst;
    for (const TFragment& fragment : history.Fragments)
        nearFirst.push_back(&fragment);
    ASSERT_EQ(nearFirst.size(), 3U);
    std::sort(nearFirst.begin(), nearFirst.end(), [](auto a, auto b) { return a->WindowDepth < b->WindowDepth; });
    const auto passOf = [](const QJsonObject& json, int index) {
        for (const QJsonValue& value : json.value("fragments").toArray())
            if (value.toObject().value("index").toInt() == index)
                return value.toObject();
        return QJsonObject();
    };
    const QJsonObject peel = OitExplanationJson(history, {TOitMethod::Peel, 2}, true);
    EXPECT_EQ(passOf(peel, nearFirst[0]->Index).value("pass").toInt(), 1);
    EXPECT_EQ(passOf(peel, nearFirst[1]->Index).value("pass").toInt(), 2);
    EXPECT_TRUE(passOf(peel, nearFirst[2]->Index).value("pass").isNull());
    const QJsonObject dual = OitExplanationJson(history, {TOitMethod::DualPeel, 1}, true);
    EXPECT_EQ(passOf(dual, nearFirst[0]->Index).value("from").toString(), QStringLiteral("front"));
    EXPECT_EQ(passOf(dual, nearFirst[2]->Index).value("from").toString(), QStringLiteral("back"));
    EXPECT_EQ(passOf(dual, nearFirst[2]->Index).value("pass").toInt(), 1);
    EXPECT_TRUE(passOf(dual, nearFirst[1]->Index).value("pass").isNull());
    // Drawn red, green, blue: fragments 1, 2, 3; a budget of 2 keeps the first two that came.
    const QJsonObject lists = OitExplanationJson(history, {TOitMethod::Lists, 2}, true);
    EXPECT_EQ(lists.value("cut").toArray(), QJsonArray{3});
    EXPECT_EQ(lists.value("sorted").toArray().size(), 2);
    // The text names each fragment by its number and step, and names the one left out, and a
    // fragment no pass takes says so without counting passes.
    const QString listed = OitExplanationText(history, {TOitMethod::Lists, 2}, true);
    EXPECT_TRUE(listed.contains(QStringLiteral("weggelassen: 3. blaues Rechteck\n"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("(Budget je Pixel: 2)"))) << listed.toStdString();
    const QString weighedText = OitExplanationText(history, {TOitMethod::Weighted, 7}, true);
    EXPECT_TRUE(weighedText.contains(QStringLiteral("   1. rotes Rechteck: Gewicht w = "))) << weighedText.toStdString();
    const QString peeled = OitExplanationText(history, {TOitMethod::DualPeel, 1}, true);
    EXPECT_TRUE(peeled.contains(QStringLiteral("%1. %2: von keinem Durchgang genommen\n")
                                    .arg(nearFirst[1]->Index)
                                    .arg(FragmentStepName(*nearFirst[1]))))
        << peeled.toStdString();
    TBlendSetup weighted;
    weighted.Oit = {TOitMethod::Weighted, 7};
    const QImage picture = renderer->Render(view, spins, false, weighted);
    const QJsonArray result = OitExplanationJson(history, weighted.Oit, true).value("result").toArray();
    const QRgb pixel = picture.pixel(94, 80);
    EXPECT_NEAR(result[0].toDouble(), qRed(pixel), 2.0);
    EXPECT_NEAR(result[1].toDouble(), qGreen(pixel), 2.0);
    EXPECT_NEAR(result[2].toDouble(), qBlue(pixel), 2.0);
}

namespace {

// A context that draws at one size after another, as a window does when it is resized.
class TResizedFrames
{
public:
    TResizedFrames(int width, int height) : context_(width, height)
    {
        context_.MakeCurrent();
        SetUpRendering(view_, context_.Objects());
    }
    TResizedFrames(const TResizedFrames&) = delete;
    TResizedFrames& operator=(const TResizedFrames&) = delete;

    QImage Draw(int width, int height, TViewState view, const TSpinValues& spins, const TBlendSetup& blend)
    {
        EXPECT_TRUE(context_.Resize(width, height));
        RenderFrame(view, spins, context_.Objects(), {width, height, context_.HasAlpha(), 1.0, false}, blend);
        return ReadFramebufferRGB(width, height);
    }
    void MakeCurrent() { context_.MakeCurrent(); }

private:
    TSurfacelessContext context_;
    TViewState view_;
};

// The planes turned 30 degrees about y, and 9.4 turned about all axes: both have pixels of three layers.
TViewState KeptTargetsView(std::uint8_t fall)
{
    TViewState view;
    SetCameraStartValues(view);
    view.Fall = fall;
    view.RotAxis = fall == 21 ? TVector3{0, 1, 0} : TVector3{1, 1, 1};
    view.Angle = fall == 21 ? 30.0F : 137.0F;
    return view;
}

// Every texture, buffer and framebuffer name of the current context among the first few thousand.
int LiveObjects()
{
    int live = 0;
    for (GLuint name = 1; name < 4096; ++name)
        live += (glIsTexture(name) ? 1 : 0) + (glIsBuffer(name) ? 1 : 0) + (glIsFramebuffer(name) ? 1 : 0);
    return live;
}

const TOitSetup KeptMethods[] = {
    {TOitMethod::Peel, 3}, {TOitMethod::DualPeel, 2}, {TOitMethod::Weighted, 7}, {TOitMethod::Lists, 16}};

} // namespace

// The targets kept from frame to frame: frames that grow, shrink and grow again, of two contexts
// in turn and of each method after another, equal the same frames drawn by a fresh context.
TEST(OitKeptTargetsTest, FramesOfOtherSizesAndContextsEqualFreshOnes)
{
    const std::pair<int, int> sizes[] = {{120, 90}, {230, 170}, {97, 211}, {230, 170}};
    const TSpinValues spins{0, 10, 14, 8};
    TResizedFrames first(64, 64);
    TResizedFrames second(64, 64);
    int frame = 0;
    for (const std::uint8_t fall : {std::uint8_t{21}, std::uint8_t{12}})
        for (const TOitSetup& oit : KeptMethods)
            for (const auto& [width, height] : sizes) {
                TBlendSetup blend;
                blend.Oit = oit;
                const TViewState view = KeptTargetsView(fall);
                QImage fresh;
                {
                    TViewState discarded;
                    TOffscreenRenderer alone(width, height, discarded);
                    TViewState state = view;
                    fresh = alone.Render(state, spins, false, blend);
                }
                TResizedFrames& frames = frame++ % 2 == 0 ? first : second;
                const QImage kept = frames.Draw(width, height, view, spins, blend);
                EXPECT_TRUE(kept == fresh) << "example " << int(fall) << ", " << OitWord(oit).toStdString() << ", "
                                           << width << " x " << height << ", frame " << frame;
            }
}

// The kept targets go with the context's other objects: none is left once they are released.
TEST(OitKeptTargetsTest, ReleasedWithTheContextsObjects)
{
    TSurfacelessContext context(64, 64);
    context.MakeCurrent();
    const int before = LiveObjects();
    TViewState view;
    TContextObjects& fonts = context.Objects();
    ASSERT_EQ(SetUpRendering(view, fonts), "");
    const int setUp = LiveObjects();
    const TSpinValues spins{0, 10, 14, 8};
    for (const TOitSetup& oit : KeptMethods)
        for (const auto& [width, height] : {std::pair{150, 100}, std::pair{200, 160}}) {
            ASSERT_TRUE(context.Resize(width, height));
            TBlendSetup blend;
            blend.Oit = oit;
            TViewState state = KeptTargetsView(21);
            RenderFrame(state, spins, fonts, {width, height, true, 1.0, false}, blend);
        }
    EXPECT_GT(LiveObjects(), setUp) << "the methods keep their targets between frames";
    fonts.Release();
    EXPECT_EQ(LiveObjects(), before);
}

// What a method changes is as it was when it returns, with bindings that are not the defaults.
TEST_F(OitTest, EveryStateAMethodChangesIsAsBefore)
{
    renderer->MakeCurrent();
    TContextObjects& fonts = renderer->Objects();
    GLuint texture = 0, buffers[2] = {0, 0};
    glGenTextures(1, &texture);
    glGenBuffers(2, buffers);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE2);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, buffers[0]);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[1]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(3, 4, 50, 60);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glViewport(0, 0, Width, Height);
    const GLenum queries[] = {GL_DRAW_FRAMEBUFFER_BINDING, GL_READ_FRAMEBUFFER_BINDING, GL_READ_BUFFER, GL_DRAW_BUFFER0,
                              GL_CURRENT_PROGRAM, GL_ACTIVE_TEXTURE, GL_TEXTURE_BINDING_2D, GL_SCISSOR_TEST,
                              GL_BLEND, GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_DEPTH_TEST, GL_DEPTH_FUNC,
                              GL_DEPTH_WRITEMASK, GL_ATOMIC_COUNTER_BUFFER_BINDING, GL_SHADER_STORAGE_BUFFER_BINDING,
                              GL_RENDER_MODE, GL_FEEDBACK_BUFFER_SIZE, GL_MATRIX_MODE, GL_ARRAY_BUFFER_BINDING};
    const auto read = [&] {
        std::vector<GLint> values;
        for (const GLenum query : queries) {
            GLint value = -1;
            glGetIntegerv(query, &value);
            values.push_back(value);
        }
        GLint box[4], mask[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glGetIntegerv(GL_COLOR_WRITEMASK, mask);
        values.insert(values.end(), std::begin(box), std::end(box));
        values.insert(values.end(), std::begin(mask), std::end(mask));
        for (const GLenum unit : {GL_TEXTURE1, GL_TEXTURE3, GL_TEXTURE5}) {
            glActiveTexture(unit);
            GLint bound = -1;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            values.push_back(bound);
        }
        glActiveTexture(GL_TEXTURE2);
        void* feedback = reinterpret_cast<void*>(1);
        glGetPointerv(GL_FEEDBACK_BUFFER_POINTER, &feedback);
        values.push_back(feedback == nullptr ? 0 : 1);
        return values;
    };
    while (glGetError() != GL_NO_ERROR) {
    }
    const std::vector<GLint> before = read();
    // One transparent triangle as a frame's step, drawn by the executor in each pass.
    static constexpr GLfloat corners[9] = {-0.5F, -0.5F, 0.0F, 0.5F, -0.5F, 0.0F, 0.0F, 0.5F, 0.0F};
    TFrameSteps frame;
    TFrameStep triangle;
    triangle.Step = TDrawStep::RedPlane;
    triangle.Colour = {0.2F, 0.5F, 0.9F, 0.5F};
    triangle.Alpha = 0.5F;
    triangle.Blend = triangle.Transparent = true;
    triangle.Geometry = {GL_TRIANGLES, 3, corners, {}, {}, {}, 1, true};
    const TFrameStep* const steps[] = {&triangle};
    for (const TOitSetup& oit : KeptMethods) {
        const bool drawn = DrawTransparentInPasses(oit, fonts, steps, [&](const TFrameStep& step) {
            DrawStep(step, frame, fonts, TStepPass::InPass);
        });
        EXPECT_TRUE(drawn);
        EXPECT_EQ(read(), before) << OitWord(oit).toStdString();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << OitWord(oit).toStdString();
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(2, buffers);
}

namespace {

// One run of the tool: its standard output, with a look at its status.
QByteArray ToolOutput(const QStringList& arguments)
{
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString() << ": " << tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput();
}

TRgb ColourAt(const QImage& picture, int x, int y)
{
    const QRgb pixel = picture.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

TRgb JsonColourOf(const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    return {array[0].toInt(), array[1].toInt(), array[2].toInt()};
}

std::string Text(const TRgb& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]).toStdString();
}

} // namespace

// With every method, the history's final colour is the byte that the method's picture stores at the
// pixel, in the text and in the JSON, over random pixels of a random view of the planes and of two
// random views of 9.3;
// the frame as drawn is given beside it as such, and the method's account ends in bytes that are
// the picture's, or says that GL stored another.
TEST(OitHistoryTest, TheFinalColourIsTheMethodsPictureOverRandomPixels)
{
    std::mt19937 random(4017);
    const char* const methods[] = {"sorted", "peel:1", "peel:3", "dual-peel:1", "weighted:7", "weighted:10", "lists:1",
                                   "lists", "exact"};
    const char* const motions[] = {"x", "y", "z", "all"};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int told = 0, otherwise = 0;
    // The planes at two pixels a method; 9.3 in two views at one pixel each.
    for (const auto& [example, pixels] : {std::pair{"planes", 2}, std::pair{"9.3", 1}, std::pair{"9.3", 1}}) {
        const QStringList view{QStringLiteral("--example"), QString::fromLatin1(example), QStringLiteral("--values"),
                               QStringLiteral("%1,%2,%3").arg(1 + random() % 19).arg(1 + random() % 19).arg(1 + random() % 19),
                               QStringLiteral("--motion"), QString::fromLatin1(motions[random() % 4]), QStringLiteral("--angle"),
                               QString::number(random() % 360), QStringLiteral("--size"), QStringLiteral("203x151")};
        const QString drawnFile = folder.filePath(QStringLiteral("drawn.png"));
        ToolOutput(QStringList(view) << drawnFile);
        const QImage drawn(drawnFile);
        ASSERT_FALSE(drawn.isNull());
        // Pixels where the scene is drawn: the background tells nothing about a method.
        std::vector<QPoint> covered;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != drawn.pixel(0, drawn.height() - 1))
                    covered.emplace_back(x, y);
        ASSERT_FALSE(covered.empty());
        for (const char* method : methods) {
            const QStringList withMethod = QStringList(view) << QStringLiteral("--oit") << QString::fromLatin1(method);
            const QString pictureFile = folder.filePath(QStringLiteral("method.png"));
            ToolOutput(QStringList(withMethod) << pictureFile);
            const QImage picture(pictureFile);
            ASSERT_FALSE(picture.isNull());
            for (int k = 0; k < pixels; ++k) {
                const QPoint at = covered[random() % covered.size()];
                const QString pixel = QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
                const std::string where = std::string(example) + " " + method + " " + pixel.toStdString() + " " +
                                          view.join(' ').toStdString();
                const TRgb expected = ColourAt(picture, at.x(), at.y());
                const TRgb asDrawn = ColourAt(drawn, at.x(), at.y());
                const QString text = QString::fromUtf8(ToolOutput(QStringList(withMethod) << QStringLiteral("--pixel") << pixel));
                const QJsonObject json =
                    QJsonDocument::fromJson(ToolOutput(QStringList(withMethod) << QStringLiteral("--pixel") << pixel << QStringLiteral("--json")))
                        .object();
                EXPECT_TRUE(text.contains(QStringLiteral("\nEndfarbe %1\n").arg(QString::fromStdString(Text(expected)))))
                    << where << ": the picture holds " << Text(expected) << "\n" << text.toStdString();
                EXPECT_EQ(JsonColourOf(json.value("final")), expected) << where;
                if (std::string(method) == "sorted") {
                    // Sorting is the frame's own order: no method's picture beside it.
                    EXPECT_FALSE(json.contains("final_as_drawn")) << where;
                    continue;
                }
                EXPECT_EQ(JsonColourOf(json.value("final_as_drawn")), asDrawn) << where;
                EXPECT_TRUE(text.contains(QStringLiteral("\nEndfarbe wie gezeichnet %1\n").arg(QString::fromStdString(Text(asDrawn)))))
                    << where << "\n" << text.toStdString();
                const TRgb stored = JsonColourOf(json.value("oit").toObject().value("stored"));
                const bool noted = text.contains(QStringLiteral("   GL hat %1 gespeichert, nicht %2:")
                                                     .arg(QString::fromStdString(Text(expected)), QString::fromStdString(Text(stored))));
                EXPECT_EQ(noted, stored != expected) << where << "\n" << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("gespeichert %1\n").arg(QString::fromStdString(Text(stored)))) ||
                            std::string(method) == "exact")
                    << where << "\n" << text.toStdString();
                for (int c = 0; c < 3; ++c)
                    EXPECT_LE(std::abs(stored[c] - expected[c]), 2) << where << " channel " << c;
                ++told;
                otherwise += stored != expected ? 1 : 0;
            }
        }
    }
    std::cout << "the accounts' bytes differ from the method's picture at " << otherwise << " of " << told << " pixels\n";
    // The note is for the odd interpolated alpha; the arithmetic itself is GL's.
    EXPECT_LE(otherwise * 10, told);
}
