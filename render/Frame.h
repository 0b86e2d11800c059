// One complete frame, independent of any window: the same code draws on screen and offscreen.
#pragma once

#include "Scene.h"
#include "ViewState.h"

#include <cstdint>

// The values of the four spin edits at the moment the frame is drawn.
struct TSpinValues
{
    std::int32_t Speed = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;
};

struct TFrameTarget
{
    int Width = 0;   // drawable size in device pixels
    int Height = 0;
    bool HasAlpha = false;  // the framebuffer keeps alpha, which must end at 1 for an opaque picture
    double Scale = 1.0;     // device pixels per pixel: line widths grow with it, as the fonts do
    bool Text = true;       // the title and the captions; a picture for a slide may leave them out
};

// The frame reads the spin edits into the state, also when it cannot draw.
void CopySpinValues(TViewState& state, const TSpinValues& spins);

// Clears, projects, places the camera, draws the axes when on, copies the spin values into the
// state and draws the scene. Expects a context set up by SetUpRendering to be current; leaves the
// matrix mode GL_MODELVIEW and GL_AUTO_NORMAL and GL_NORMALIZE on. The caller swaps the buffers.
void RenderFrame(TViewState& state, const TSpinValues& spins, const TFontBases& fonts,
                 const TFrameTarget& target);

// The parallel box for a client area: 40 units across, as high as the client area's aspect asks.
struct TParallelBox
{
    double Left, Right, Bottom, Top, Near, Far;
};
TParallelBox ParallelBox(int clientWidth, int clientHeight);
