// One complete frame, independent of any window: the same code draws on screen and offscreen.
#pragma once

#include "ContextObjects.h"
#include "Scene.h"
#include "ViewState.h"

#include <string>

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
    bool HasAlpha = false;  // the framebuffer keeps alpha, which the frame leaves at 1 and never writes
    double Scale = 1.0;     // device pixels per pixel: line widths grow with it, as the fonts do
    bool Text = true;       // the title and the captions; a picture for a slide may leave them out
    // The objects of the target's context, which the surface hands out with the target.
    TContextObjects* Objects = nullptr;
    // Every frame through the context's detour, whose buffers are the pictures' own (sRGB-capable
    // colour with alpha): llvmpipe rounds lit and blended colours by the buffer's format, and a
    // window whose visual differs would store other bytes than the tool's picture of the same view.
    bool DetourAlways = false;
};

// Whether the bound draw framebuffer's colour is sRGB, so that GL_FRAMEBUFFER_SRGB converts.
bool DrawsSrgb();

// The frame reads the spin edits into the state, also when it cannot draw.
void CopySpinValues(TViewState& state, const TSpinValues& spins);

// Clears, projects, places the camera, draws the axes when on, copies the spin values into the
// state and draws the scene with the blend set-up. Destination alpha reads 1 throughout: where the
// framebuffer keeps alpha, it is cleared to 1 and never written. Under sRGB the scene's colours are
// sRGB values as stored and blending happens in linear light, in the target's sRGB buffer or, where
// it is not, in the context's detour: the context's fragment program decodes the fragments.
// Expects a context set up by SetUpRendering to be current, whose objects are given; leaves the
// matrix mode GL_MODELVIEW, GL_AUTO_NORMAL and GL_NORMALIZE on and GL_FRAMEBUFFER_SRGB off. The
// caller swaps the buffers. Returns ProgramFailureLine's line where the driver refused a program
// that the set-up needs, the frame then drawn as the examples draw (a window's lab shows the
// line; the snapshot tool draws no such frame); empty otherwise.
// The set-up that a frame of the given one draws with: the same, but without the method or sRGB
// whose program the driver refused. Expects the context current.
TBlendSetup DrawnSetup(TContextObjects& objects, const TBlendSetup& blend);

std::string RenderFrame(TViewState& state, const TSpinValues& spins, TContextObjects& objects,
                        const TFrameTarget& target, const TBlendSetup& blend = {});

// The parallel box for a client area: 40 units across, as high as the client area's aspect asks.
struct TParallelBox
{
    double Left, Right, Bottom, Top, Near, Far;
};
// Magnified, the box is narrowed about the origin by that factor.
TParallelBox ParallelBox(int clientWidth, int clientHeight, double magnification = 1.0);
// The vertical field of view of the perspective, narrowed for a magnification:
// tan(fov / 2) divided by it.
double FieldOfViewDegrees(double magnification = 1.0);
// Loads the frame's projection for a drawable of that size into the current matrix: the
// perspective or the parallel box, narrowed by the magnification unless it is 1.
void LoadProjection(bool perspective, int width, int height, double magnification);
