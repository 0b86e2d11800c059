// The sorted order: the frame drawn with --order sorted against the history's back-to-front model,
// and the 9.1 caption against the order that the history sees drawn.
#include "OffscreenFixture.h"
#include "PixelHistory.h"
#include "PixelReport.h"

#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <random>

namespace {

TRgb PixelOf(const QImage& picture, int x, int y)
{
    const QRgb pixel = picture.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

std::string Text(const TRgb& colour)
{
    return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " + std::to_string(colour[2]) + ")";
}

// Where a perspective frame of width x height puts a point of the plane z = 0 seen from (0, 0, 30)
// with a field of view of 50 degrees: the picture pixel, from the top left.
QPoint PictureOf(double x, double y, int width, int height)
{
    const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);
    const double ndcX = f * x / 30.0 / (static_cast<double>(width) / height);
    const double ndcY = f * y / 30.0;
    return {static_cast<int>(std::floor((ndcX + 1) / 2 * width)), static_cast<int>(std::floor((1 - ndcY) / 2 * height))};
}

// The default blend at 8 bits as llvmpipe does it (platform notes): each product a·c of bytes
// rounded as (t + (t >> 8) + 128) >> 8, alpha taken as its nearest byte, the sum saturated.
TRgb OverAt8Bits(const TRgb& source, double alpha, const TRgb& destination)
{
    const auto product = [](int a, int b) {
        const int t = a * b;
        return (t + (t >> 8) + 128) >> 8;
    };
    const int a = static_cast<int>(std::lround(255 * std::clamp(alpha, 0.0, 1.0)));
    TRgb result{};
    for (int c = 0; c < 3; ++c)
        result[c] = std::min(255, product(source[c], a) + product(destination[c], 255 - a));
    return result;
}

class SortedOrderTest : public OffscreenTest {};

// What a fragment is, for comparing orders: its step, its face, its side.
std::string Name(const TFragment& fragment)
{
    return std::string(DrawStepRow(fragment.Step).Id) + (fragment.Face > 0 ? " " + std::to_string(fragment.Face) : "") +
           (fragment.Side == TSide::Back ? " back" : fragment.Side == TSide::Front ? " front" : "");
}

// Over random views of every example, the whole frame's history from the frame drawn in order
// gives, at every pixel, the order of the frame drawn sorted: the fragments that the model blends,
// in its order, are those that pass in the sorted frame, in its order. Its colour is the sorted
// frame's within 1: the model blends each fragment with its step's alpha, where GL interpolates the
// alpha across the triangle and at some angles stores the byte below (0.4999 · 255 is 127, not 128).
// Without text, since 9.1's sorted caption differs from its drawn one.
TEST_F(SortedOrderTest, TheHistorysSortedPlaneIsTheSortedFrameEverywhere)
{
    TViewState view;
    TOffscreenRenderer small(200, 150, view);
    std::mt19937 random(3005);
    TBlendSetup sorted;
    sorted.Sorted = true;
    // The view where the depth buffer's rounding ordered 9.2's triangles first, then random ones.
    const std::uint8_t falls[] = {2, 1, 1, 2, 2, 2, 2, 2, 11, 12};
    int differingFromDrawn = 0;
    int exact = 0;
    int pixels = 0;
    for (std::size_t run = 0; run < std::size(falls); ++run) {
        const std::uint8_t fall = falls[run];
        SetCameraStartValues(view);
        view.Fall = fall;
        const TVector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        view.RotAxis = axes[random() % 4];
        view.Angle = static_cast<float>(random() % 360);
        view.Perspective = random() % 4 != 0;
        const auto value = [&random] { return static_cast<std::int32_t>(random() % 23) - 1; };
        TSpinValues spins{0, value(), value(), value()};
        if (run == 0) {
            view.RotAxis = {0, 1, 0};
            view.Angle = 40;
            view.Perspective = true;
            spins = {0, 10, 10, 10};
        }
        const QImage picture = small.Render(view, spins, false, sorted);
        const TFrameHistory frame = ReplayFrameHistory(small, view, spins, false, {});
        const TFrameHistory sortedFrame = ReplayFrameHistory(small, view, spins, false, sorted);
        int mismatches = 0;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x) {
                const std::size_t pixel = static_cast<std::size_t>(y) * frame.Width + x;
                const TRgb expected = PixelOf(picture, x, y);
                const TPixelHistory history = frame.At(x, y);
                std::vector<std::string> modelled, drawn;
                for (const std::size_t index : SortedOrder(history))
                    modelled.push_back(Name(history.Fragments[index]));
                for (const TFragment& fragment : sortedFrame.At(x, y).Fragments)
                    if (fragment.Depth != TDepthTest::Failed)
                        drawn.push_back(Name(fragment));
                int farthest = 0;
                for (int c = 0; c < 3; ++c)
                    farthest = std::max(farthest, std::abs(frame.Sorted[pixel][c] - expected[c]));
                ++pixels;
                exact += farthest == 0 ? 1 : 0;
                if (frame.Sorted[pixel] != frame.Final[pixel])
                    ++differingFromDrawn;
                if ((modelled == drawn && farthest <= 1) || ++mismatches > 3)
                    continue;
                std::string modelledText, drawnText;
                for (const std::string& name : modelled)
                    modelledText += name + "; ";
                for (const std::string& name : drawn)
                    drawnText += name + "; ";
                ADD_FAILURE() << "example " << int(fall) << ", values " << spins.Value1 << "," << spins.Value2 << ","
                              << spins.Value3 << ", angle " << view.Angle << ", pixel " << x << "," << y
                              << ": sorted frame " << Text(expected) << " from " << drawnText << "history's sorted "
                              << Text(frame.Sorted[pixel]) << " from " << modelledText << "\n"
                              << HistoryText(history).toStdString();
            }
        EXPECT_EQ(mismatches, 0) << "example " << int(fall) << ", angle " << view.Angle;
    }
    EXPECT_GT(differingFromDrawn, 0) << "some pixel where the drawn order is not back to front";
    std::cout << exact << " of " << pixels << " pixels exactly the sorted frame's colour, the others within 1\n";
}

// The view that showed coplanar triangles ordered by the depth buffer's rounding: 9.2 at 10,10,10
// turned by 40 degrees about y, 200 x 150, pixel 100,80. All three triangles reach it, each at
// alpha 0.5 in the plane z = 0: back to front is their drawing order, red, green, blue, over the
// background (255, 255, 230): (255, 127, 115), then (127, 191, 57), then (63, 95, 156).
TEST_F(SortedOrderTest, CoplanarTrianglesKeepTheirDrawingOrderAtTheReportedPixel)
{
    TViewState view;
    TOffscreenRenderer small(200, 150, view);
    view.Fall = 2;
    view.RotAxis = {0, 1, 0};
    view.Angle = 40;
    const TSpinValues spins{0, 10, 10, 10};
    TBlendSetup sorted;
    sorted.Sorted = true;
    const TPixelHistory history = ReplayPixelHistory(small, view, spins, true, 100, 80, {});
    const QImage picture = small.Render(view, spins, true, sorted);
    TRgb expected{255, 255, 230};
    for (const TRgb colour : {TRgb{255, 0, 0}, TRgb{0, 255, 0}, TRgb{0, 0, 255}})
        expected = OverAt8Bits(colour, 0.5, expected);
    EXPECT_EQ(expected, (TRgb{63, 95, 156}));
    ASSERT_EQ(history.Fragments.size(), 3U) << HistoryText(history).toStdString();
    EXPECT_EQ(PixelOf(picture, 100, 80), expected) << "sorted frame";
    EXPECT_EQ(history.Sorted, expected) << HistoryText(history).toStdString();
    EXPECT_EQ(history.Final, expected);
}

// The caption of 9.1 as the scene code gives it, against the order in which the history sees the
// two triangles reach a pixel of their overlap, for both parities and both orders. Each clause
// "gerade: erst X, dann Y Dreieck" names the parities it is for ("gerade", "ungerade" or both).
TEST_F(SortedOrderTest, TheCaptionOf91NamesTheOrderDrawn)
{
    state.Fall = 1;
    const QPoint overlap = PictureOf(-1, -2, Width, Height);
    const QRegularExpression clause(QStringLiteral("((?:un)?gerade(?: und ungerade)?):\\s+erst (\\S+), dann (\\S+) Dreieck"));
    const auto word = [](TDrawStep step) {
        return step == TDrawStep::RedTriangle ? QStringLiteral("rotes") : QStringLiteral("blaues");
    };
    struct Case
    {
        int Value1;
        bool Sorted;
    };
    for (const Case row : {Case{1, false}, Case{2, false}, Case{1, true}, Case{2, true}}) {
        TBlendSetup blend;
        blend.Sorted = row.Sorted;
        const bool odd = (row.Value1 & 1) != 0;
        const TPixelHistory history =
            ReplayPixelHistory(*renderer, state, {0, row.Value1, 0, 0}, false, overlap.x(), overlap.y(), blend);
        ASSERT_EQ(history.Fragments.size(), 2U) << HistoryText(history).toStdString();
        const QString drawn = QStringLiteral("erst %1, dann %2").arg(word(history.Fragments[0].Step),
                                                                     word(history.Fragments[1].Step));
        const QString caption = QString::fromLatin1(SceneWords(1, blend));
        QStringList forThisParity;
        for (auto match = clause.globalMatch(caption); match.hasNext();) {
            const auto found = match.next();
            const QString parities = found.captured(1);
            const bool forOdd = parities.contains(QStringLiteral("ungerade"));
            const bool forEven = parities.startsWith(QStringLiteral("gerade"));
            if (odd ? forOdd : forEven)
                forThisParity << QStringLiteral("erst %1, dann %2").arg(found.captured(2), found.captured(3));
        }
        EXPECT_EQ(forThisParity.join(QStringLiteral(" | ")).toStdString(), drawn.toStdString())
            << "Value1 " << row.Value1 << (row.Sorted ? ", sorted" : ", drawn") << ": caption \""
            << caption.toStdString() << "\", drawn " << drawn.toStdString();
    }
}

} // namespace
