// The history of one pixel: every fragment that reached it during the frame, in order, replayed
// from the frame itself.
#pragma once

#include "DrawSteps.h"
#include "Frame.h"
#include "Offscreen.h"

#include <array>
#include <vector>

using TRgb = std::array<int, 3>;

enum class TDepthTest { Off, Passed, Failed };

struct TFragment
{
    int Index = 0;        // 1 for the first fragment of the frame at the pixel
    TDrawStep Step = TDrawStep::Title;
    int Face = -1;        // for the cube, its face in drawing order from 1; -1 otherwise
    TRgb Before{};
    TRgb Source{};        // the fragment's own colour after lighting, unblended
    float Alpha = 1.0F;   // as the drawing code gives it to GL
    TDepthTest Depth = TDepthTest::Off;
    bool Blended = false;
    TRgb After{};
};

struct TPixelHistory
{
    int X = 0, Y = 0;     // picture pixel, from the top left
    TRgb Clear{};
    TRgb Final{};
    std::vector<TFragment> Fragments;
};

// Draws a small cross centred on the picture pixel x, y over the frame just drawn, marking the
// pixel whose history is shown; it is no part of the frame. Leaves every attribute and matrix as
// found.
void DrawPixelMarker(const TFrameTarget& target, int x, int y);

// Replays the frame of the state with the stencil buffer counting the fragments at the pixel
// under a 1x1 scissor: once to find where the steps begin, once for each fragment with only the
// ones before it let through (an occlusion query tells whether it passed the depth test), and once
// for each with it alone let through, unblended and without depth test, for its own colour.
// Expects a renderer of the picture's size; x and y lie in it. At most 254 fragments are told.
TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, int x, int y);
