// A snapshot's view applied through the view state's own handlers, then the frame.
#include "RenderSnapshot.h"

#include "Choices.h"
#include "DrawObserver.h"
#include "PixelHistory.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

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

namespace {

// Lists the steps as the frame announces them, each face of a body its own step, or cuts the
// frame after so many: everything after the cut falls outside an empty scissor box, which the
// frame's attribute stack removes again.
class TStepWatcher : public GLTools::TDrawObserver
{
public:
    explicit TStepWatcher(int cutAfter) : cutAfter_(cutAfter) {}
    void Step(int step, float alpha) override
    {
        steps_.push_back({static_cast<TDrawStep>(step), alpha, glIsEnabled(GL_BLEND) == GL_TRUE});
        CutWhenDone();
    }
    void Part(int part) override
    {
        // The body's first face stands for the body's step; each further face is a step of its own.
        TAnnouncedStep face = steps_.back();
        face.Face = part + 1;
        face.Seen = SeenCubeFace(part);
        if (part == 0) {
            steps_.back() = face;
            return;
        }
        steps_.push_back(face);
        CutWhenDone();
    }
    const std::vector<TAnnouncedStep>& Steps() const { return steps_; }

private:
    void CutWhenDone()
    {
        if (cutAfter_ >= 0 && static_cast<int>(steps_.size()) > cutAfter_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 0, 0);
        }
    }

    int cutAfter_;
    std::vector<TAnnouncedStep> steps_;
};

} // namespace

TViewState SnapshotViewState(const TSnapshotView& view)
{
    TViewState state;
    SetCameraStartValues(state);
    ApplySnapshotView(view, state);
    return state;
}

QImage RenderObserved(TOffscreenRenderer& renderer, const TSnapshotView& view, GLTools::TDrawObserver* observer)
{
    TViewState state = SnapshotViewState(view);
    // What the observer turns on must not outlast the frame, wherever it announced the step.
    renderer.MakeCurrent();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GLTools::DrawObserver() = observer;
    renderer.DrawFrame(state, SnapshotSpinValues(view), view.Text, view.Blend);
    GLTools::DrawObserver() = nullptr;
    glPopAttrib();
    return renderer.ReadBack();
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
    QImage picture = RenderObserved(renderer, drawnView, nullptr).convertToFormat(QImage::Format_RGB32);
    const TFrameHistory replayed = history != nullptr ? TFrameHistory{}
                                                      : ReplayFrameHistory(renderer, SnapshotViewState(drawnView),
                                                                           SnapshotSpinValues(drawnView), drawnView.Text,
                                                                           drawnView.Blend);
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
    if (view.Blend.Oit.Method == TOitMethod::Exact)
        return ExactPicture(renderer, view, nullptr);
    if (view.DrawnSteps < 0)
        return RenderObserved(renderer, view, nullptr);
    TStepWatcher cut(view.DrawnSteps);
    return RenderObserved(renderer, view, &cut);
}

std::vector<TAnnouncedStep> FrameSteps(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    TStepWatcher watcher(-1);
    RenderObserved(renderer, view, &watcher);
    return watcher.Steps();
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
