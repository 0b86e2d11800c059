// A snapshot's view applied through the view state's own handlers, then the frame.
#include "RenderSnapshot.h"

#include "Choices.h"

void ApplySnapshotView(const TSnapshotView& view, TViewState& state)
{
    state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, view.Example)->Code);
    SelectMotion(state, ChoiceByWord(MotionChoices, view.Motion)->Code);
    state.Angle = view.Angle;
    SelectProjection(state, ChoiceByWord(ProjectionChoices, view.Projection)->Code);
    SelectViewpoint(state, ChoiceByWord(ViewChoices, view.View)->Code);
    state.AxesOn = view.Axes;
}

TSpinValues SnapshotSpinValues(const TSnapshotView& view)
{
    return {1, view.Value1, view.Value2, view.Value3};
}

QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    TViewState state;
    SetCameraStartValues(state);
    ApplySnapshotView(view, state);
    return renderer.Render(state, SnapshotSpinValues(view));
}
