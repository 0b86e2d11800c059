// A snapshot's view applied through the view state's own handlers, then the frame.
#include "RenderSnapshot.h"

#include "Choices.h"
#include "PixelHistory.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>

void ApplySnapshotView(const TSnapshotView& view, TViewState& state)
{
    state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, view.Example)->Code);
    SelectMotion(state, ChoiceByWord(MotionChoices, view.Motion)->Code);
    state.Angle = view.Angle;
    SelectProjection(state, ChoiceByWord(ProjectionChoices, view.Projection)->Code);
    SelectViewpoint(state, ChoiceByWord(ViewChoices, view.View)->Code);
    state.AxesOn = view.Axes;
    state.Magnification = view.Magnify;
}

TSpinValues SnapshotSpinValues(const TSnapshotView& view)
{
    return {1, view.Value1, view.Value2, view.Value3};
}

TViewState SnapshotViewState(const TSnapshotView& view)
{
    TViewState state;
    SetCameraStartValues(state);
    ApplySnapshotView(view, state);
    return state;
}

TFrameSteps SnapshotSteps(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    TViewState state = SnapshotViewState(view);
    return renderer.Steps(state, SnapshotSpinValues(view), view.Text, view.Blend);
}

TBlendSetup AsDrawn(const TBlendSetup& blend)
{
    TBlendSetup drawn = blend;
    drawn.Oit = {};
    return drawn;
}

QImage ExactPicture(TOffscreenRenderer& renderer, const TSnapshotView& view, const TFrameHistory* history)
{
    TSnapshotView drawnView = view;
    drawnView.Blend = AsDrawn(view.Blend);
    const TFrameSteps steps = SnapshotSteps(renderer, drawnView);
    renderer.DrawSteps(steps);
    QImage picture = renderer.ReadBack().convertToFormat(QImage::Format_RGB32);
    const TFrameHistory replayed = history != nullptr ? TFrameHistory{} : ReplayFrameHistory(renderer, steps);
    const TFrameHistory& frame = history != nullptr ? *history : replayed;
    for (int y = 0; y < frame.Height && y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < frame.Width && x < picture.width(); ++x) {
            const TRgb& sorted = frame.Sorted[static_cast<std::size_t>(y) * frame.Width + x];
            line[x] = qRgb(sorted[0], sorted[1], sorted[2]);
        }
    }
    return picture;
}

QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    renderer.MakeCurrent();
    // A method whose program the driver refused draws no picture under its name.
    const std::string failure = ProgramFailureLine(renderer.Objects(), view.Blend);
    if (!failure.empty())
        throw ProgramError(failure);
    if (view.Blend.Oit.Method == TOitMethod::Exact)
        return ExactPicture(renderer, view, nullptr);
    // --vary step: a prefix of the list.
    const std::optional<std::size_t> count =
        view.DrawnSteps < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(view.DrawnSteps));
    renderer.DrawSteps(SnapshotSteps(renderer, view), {}, count);
    return renderer.ReadBack();
}

std::vector<TAnnouncedStep> FrameSteps(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    return Announced(SnapshotSteps(renderer, view));
}

QRect DrawnBounds(const QImage& picture, QRgb background)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width();
    int right = -1;
    int top = rgb.height();
    int bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xffffffU) != (background & 0xffffffU)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect CropAround(const QRect& drawn, QSize picture, double scale)
{
    const int margin = static_cast<int>(std::lround(16 * scale));
    return drawn.adjusted(-margin, -margin, margin, margin) & QRect(QPoint(0, 0), picture);
}

QRgb BackgroundColour(TOffscreenRenderer& renderer)
{
    TSnapshotView nothing;
    nothing.Text = false;
    return RenderSnapshot(renderer, nothing).pixel(0, 0);
}
