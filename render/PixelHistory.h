// The history of one pixel: every fragment that reached it during the frame, in order, replayed
// from the frame's list of steps.
#pragma once

#include "DrawSteps.h"
#include "Frame.h"
#include "FrameSteps.h"
#include "Offscreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class TDepthTest { Off, Passed, Failed };
// Which side of a closed body a fragment belongs to, as GL tells facing: the side that faces the
// eye, or the far side seen through the body.
enum class TSide { None, Front, Back };

struct TFragment
{
    int Index = 0;        // 1 for the first fragment of the frame at the pixel
    TDrawStep Step = TDrawStep::Title;
    int Face = -1;        // for the cube, its face in drawing order from 1; -1 otherwise
    std::optional<TFaceDirection> Seen;  // for the cube, where the viewer sees the face
    TSide Side = TSide::None;  // for the sphere, the side the fragment lies on
    TRgb Before{};
    TRgb Source{};        // the fragment's own colour after lighting, unblended
    float Alpha = 1.0F;   // as the drawing code gives it to GL
    TDepthTest Depth = TDepthTest::Off;
    bool Blended = false;
    TRgb After{};
    std::uint32_t WindowDepth = 0;  // as the 24-bit depth buffer would store it: 0 near to 2^24 - 1 far
    bool Hideable = false;          // its depth test can fail it: on, with a function other than GL_ALWAYS
};

constexpr std::uint32_t WindowDepthSteps = (1U << 24) - 1;

struct TPixelHistory
{
    int X = 0, Y = 0;     // picture pixel, from the top left
    TRgb Clear{};
    TRgb Final{};         // the byte the frame's picture stores: with a method, the method's picture
    // With a method that draws the transparent steps in passes of its own: what the frame as drawn,
    // whose fragments the history tells, stores at the pixel.
    std::optional<TRgb> Drawn;
    std::vector<TFragment> Fragments;
    bool Truncated = false;  // more fragments reached the pixel than the list holds
    TBlendSetup Blend;       // what the frame blended with
    // What the pixel would be if the opaque fragments were drawn as they came and every
    // transparent one in front of them then blended over them from back to front.
    TRgb Sorted{};
};

// The fragments that the sorted result blends, by their places in the history, in the order it
// blends them: the opaque ones as drawn where the depth test keeps them, then the transparent ones
// in front of them from back to front. Fragments of steps in the scene's plane are equally deep.
std::vector<std::size_t> SortedOrder(const TPixelHistory& history);
// The sorted result of a history's fragments under its blend set-up, at 8 bits as llvmpipe blends.
TRgb SortedResult(const TPixelHistory& history);


// The most fragments a history tells: the stencil buffer counts in 8 bits and saturates at 255.
constexpr int MaximumToldFragments = 254;

// Draws a small cross centred on the picture pixel x, y over the frame just drawn, marking the
// pixel whose history is shown; it is no part of the frame. Leaves every attribute and matrix as
// found.
void DrawPixelMarker(const TFrameTarget& target, int x, int y);

// Replays the frame's steps with the stencil buffer counting the fragments at the pixel
// under a 1x1 scissor: once to find where the steps begin, once for each fragment with only the
// ones before it let through (an occlusion query tells whether it passed the depth test), and once
// for each with it alone let through, unblended and without depth test, for its own colour.
// That replay, with depth test GL_ALWAYS and depth writes on, also gives the fragment's depth.
// Expects a renderer of the picture's size; x and y lie in it. At most MaximumToldFragments are
// told; the final colour is always the whole frame's. Leaves every GL attribute and matrix of the
// renderer as it found them, whatever the frame's steps did.
TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, int x, int y, const TBlendSetup& blend = {});
// The same for any frame's list of steps, blending as its set-up says: the list is drawn again as
// it is, step by step, the examples' code never run again.
TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TFrameSteps& frame, int x, int y);

// Where a step or a cube face began in a frame, and the GL state it met, as every pixel's
// fragments of it share them.
struct TStepStart
{
    TDrawStep Step = TDrawStep::Title;
    int Face = -1;
    float Alpha = 1.0F;
    bool DepthTest = false;
    unsigned DepthFunction = 0x0201;  // GL_LESS
    bool Blended = false;
    // A face's direction depends on the view alone, which one frame keeps: every fragment of the
    // step shares it.
    std::optional<TFaceDirection> Seen;
};

// The histories of every pixel of a frame at once. The fragments that came as the (i+1)th to their
// pixel form layer i, which lists them for every pixel that has one, pixels in reading order.
struct TFrameLayer
{
    std::vector<std::uint8_t> Step;  // index into TFrameHistory::Steps
    std::vector<TRgb> Source, After;
    std::vector<std::uint32_t> WindowDepth;
    std::vector<TDepthTest> Depth;
    std::vector<TSide> Side;
};

struct TFrameHistory
{
    int Width = 0, Height = 0;  // picture pixels; rows from the top
    TBlendSetup Blend;
    std::vector<TStepStart> Steps;     // in drawing order
    std::vector<std::uint8_t> Counts;  // per pixel: the fragments that reached it, 255 for 255 or more
    std::vector<TRgb> Clear, Final, Sorted;  // per pixel
    std::vector<TFrameLayer> Layers;

    int Told(int x, int y) const;
    // The most fragments that reach one pixel of the frame (255 for 255 or more).
    int DepthComplexity() const;
    // The history of one pixel, as ReplayPixelHistory tells it.
    TPixelHistory At(int x, int y) const;
    // Every pixel's history in reading order.
    void ForEach(const std::function<void(const TPixelHistory&)>& visit) const;
};

// Replays the frame as ReplayPixelHistory does, for every pixel at once: one replay counting the
// fragments with the stencil planes read where each step begins, one for the clear colour, then for
// each fragment index up to the most at any pixel three more (up to it, it alone, it alone if
// facing the eye). Depth verdicts compare each fragment's window depth with the depth buffer before
// it, as the depth function does. Leaves every GL attribute and matrix of the renderer as it found
// them.
TFrameHistory ReplayFrameHistory(TOffscreenRenderer& renderer, const TFrameSteps& frame);
TFrameHistory ReplayFrameHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, const TBlendSetup& blend = {});
