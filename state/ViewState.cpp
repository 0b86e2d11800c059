// The view state instance and the state changes behind the radio groups.
#include "ViewState.h"

TViewState ViewState;

void SelectMotion(TViewState& state, int itemIndex)
{
    switch (itemIndex) {
    case 0:
        state.Rotating = false;
        state.RotAxis = {0.0F, 0.0F, 0.0F};
        state.Angle = 0.0F;
        break;
    case 1: state.Rotating = true; state.RotAxis = {1.0F, 0.0F, 0.0F}; break;
    case 2: state.Rotating = true; state.RotAxis = {0.0F, 1.0F, 0.0F}; break;
    case 3: state.Rotating = true; state.RotAxis = {0.0F, 0.0F, 1.0F}; break;
    case 4: state.Rotating = true; state.RotAxis = {1.0F, 1.0F, 1.0F}; break;
    default: break;
    }
}

void SelectProjection(TViewState& state, int itemIndex)
{
    if (itemIndex == 0)
        state.Perspective = true;
    else if (itemIndex == 1)
        state.Perspective = false;
}

void SelectViewpoint(TViewState& state, int itemIndex)
{
    switch (itemIndex) {
    case 0: state.Eye = {0.0F, 0.0F, 30.0F}; break;
    case 1: state.Eye = {10.0F, 0.0F, 30.0F}; break;
    case 2: state.Eye = {0.0F, 10.0F, 30.0F}; break;
    case 3: state.Eye = {10.0F, 10.0F, 30.0F}; break;
    default: break;
    }
}

void SetCameraStartValues(TViewState& state)
{
    state.Angle = 0.0F;
    state.RotAxis = {0.0F, 0.0F, 0.0F};
    state.Eye = {0.0F, 0.0F, 30.0F};
}
