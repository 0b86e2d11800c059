// The animation step that every timer tick applies before it draws a frame.
#pragma once

#include "ViewState.h"

constexpr int TimerIntervalMilliseconds = 100;
constexpr float AngleBound = 1e10F;

// Advances Angle by Speed while motion is on and a rotation mode is chosen, and puts an angle
// whose magnitude has passed AngleBound back to 0.
void AdvanceAngle(TViewState& state);
