// A frame as data: its steps in drawing order, each with its geometry, transform and GL state, and
// the one executor that draws them with GL 1.1 immediate-mode calls.
#pragma once

#include "BlendSetup.h"
#include "DrawSteps.h"
#include "Frame.h"
#include "ViewState.h"

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class TStepKind { Body, Text, Axes };

// Geometry in object space. Vertices are VertexSize floats each (2: x, y in the plane z = 0, given
// to GL as two, since GL's vertex path rounds otherwise than for three), normals three floats each,
// colours four (r, g, b, a) each; without colours every vertex takes the step's colour, without normals the current normal
// stays GL's. Drawn as Runs primitives of Mode, glBegin to glEnd each, the indices split evenly
// between them (without indices, the vertices in order). The spans point into tables that outlive
// every frame: the program's own meshes and shapes, or a caller's.
struct TStepGeometry
{
    GLenum Mode = GL_TRIANGLES;
    int VertexSize = 3;
    std::span<const GLfloat> Vertices;
    std::span<const GLfloat> Normals;
    std::span<const GLfloat> Colours;
    std::span<const GLushort> Indices;
    int Runs = 1;
    // The step's colour given after glBegin, as each vertex's (GL interpolates it, which rounds
    // otherwise than a colour that stays constant), or once before.
    bool ColourInside = false;
};

// A line of text at a raster position (scene units, z = 0), as Windows-1252 bytes.
struct TTextLine
{
    std::string Bytes;
    double X = 0.0;
    double Y = 0.0;
};

// Where a step's modelview matrix comes from: the frame's camera, the fixed text camera of the
// captions (eye at (0, 0, 30)), then the view's rotation and an offset where the step asks.
enum class TStepCamera { Frame, Caption };

struct TFrameStep
{
    TDrawStep Step = TDrawStep::Title;
    int Face = -1;                        // a cube face: its number in drawing order, from 1
    std::optional<TFaceDirection> Seen;   // a cube face: where the viewer sees it
    TStepKind Kind = TStepKind::Body;

    TStepCamera Camera = TStepCamera::Frame;
    bool Rotated = false;                 // by the view's Angle about RotAxis
    std::optional<std::array<GLfloat, 3>> Offset;  // glTranslatef after the rotation
    std::array<GLfloat, 16> Modelview{};  // the matrix that results, by columns, as GL makes it
    std::array<GLfloat, 3> Centre{};      // the point, in object space, by which a sorted frame orders it

    bool Lighting = false;                // with GL_LIGHT0 or GL_LIGHT1 alone, two-sided
    bool Light1 = false;                  // GL_LIGHT1 in place of GL_LIGHT0
    bool DepthTest = true;
    GLenum DepthFunction = GL_LESS;
    bool DepthWrite = true;               // for a transparent step: the set-up's
    bool Blend = false;                   // with the frame's set-up
    // Unlit: the current colour; lit: the diffuse material of both sides. The alpha is the step's.
    std::array<GLfloat, 4> Colour{0.0F, 0.0F, 0.0F, 1.0F};
    float Alpha = 1.0F;
    bool Transparent = false;             // blended with an alpha below 1

    TStepGeometry Geometry;
    std::vector<TTextLine> Text;          // the lines of a text step, in the font of FontHeight
    int FontHeight = 0;                   // 15 or 20 pixels
    GLfloat LineWidth = 1.0F;             // of the axes, in device pixels
};

struct TFrameSteps
{
    int Width = 0, Height = 0;            // device pixels of the target
    double Scale = 1.0;
    TViewState View;                      // Perspective, Eye, Angle and RotAxis as the frame uses them
    TBlendSetup Blend;
    bool OwnCamera = true;                // the frame's projection and camera; false: Projection and
                                          // Camera below are loaded as they are
    std::array<GLfloat, 16> Projection{};  // by columns, as GL makes it
    // The title's and the captions' projection: the unmagnified one, which a magnification leaves
    // to them while it narrows the bodies'; equal to Projection otherwise.
    std::array<GLfloat, 16> TextProjection{};
    std::array<GLfloat, 16> CameraMatrix{};
    std::vector<TFrameStep> Steps;
};

// The font heights of the title and of the captions.
constexpr int TitleFontHeight = 20;
constexpr int CaptionFontHeight = 15;

// The frame of a view as steps: the axes when on, the title and the captions when text is asked
// for, and the example's bodies, in the order the set-up draws them (sorted: the opaque steps as
// drawn, then the transparent ones from back to front). The matrices are made by GL's own matrix
// arithmetic on a scratch stack, so that they are GL's float for float: expects a current context,
// and leaves its matrices and matrix mode as found.
TFrameSteps BuildFrameSteps(const TViewState& state, const TFrameTarget& target, const TBlendSetup& blend = {});
// Loads the frame's projection, or its camera, into GL's current matrix, as its frame does.
void LoadFrameProjection(const TFrameSteps& frame);
void LoadFrameCamera(const TFrameSteps& frame);
// Where the viewer sees a face whose outward normal is given in the body's own frame, under a
// modelview matrix as GL keeps it (by columns): the direction nearest to the normal carried into
// the eye's frame. Normals go by the matrix's inverse transpose, so that a scale never tilts them.
TFaceDirection SeenDirection(const float modelview[16], const float normal[3]);
// The scene's steps alone (no axes), under the camera and projection GL holds now.
TFrameSteps BuildSceneSteps(const TViewState& state, bool text, const TBlendSetup& blend);

// What a replay does at each step, after its GL state is set and before its primitives: the place
// of the step in the list, and the step.
using TStepReplay = std::function<void(std::size_t index, const TFrameStep& step)>;

// The whole frame from its steps, as RenderFrame draws it: clear, projection, camera, the axes,
// then the scene's steps inside the attribute bracket, in an order-independent method's passes
// where the set-up asks for one. Only the first count steps are drawn (all: none given). A replay
// is told of every step; with one, the transparent steps are drawn as listed, never in passes.
void DrawFrameSteps(const TFrameSteps& frame, TContextObjects& fonts, const TFrameTarget& target,
                    const TStepReplay& replay = {}, std::optional<std::size_t> count = std::nullopt);
// The scene's steps (every step but the axes) inside the attribute bracket, under the matrices GL
// holds now; leaves every attribute and the modelview stack as found.
void DrawSceneSteps(const TFrameSteps& frame, TContextObjects& fonts, const TStepReplay& replay = {},
                    std::optional<std::size_t> count = std::nullopt);

// One step: its transform, its state and its primitives. Expects the frame's camera in the
// modelview matrix; leaves it there. In a method's pass the step takes no blending and no depth
// test of its own, which the pass applies.
enum class TStepPass { AsSetUp, InPass };
void DrawStep(const TFrameStep& step, const TFrameSteps& frame, TContextObjects& fonts, TStepPass pass = TStepPass::AsSetUp,
              const std::function<void()>& beforePrimitives = {});

// The GL state calls that the executor makes for a scene step's depth and blending, as data: what
// the lesson prints.
struct TStepGlState
{
    bool DepthTest = false;
    int DepthFunction = GL_LESS;
    bool DepthWrite = true;
    bool Blend = false;
    int Source = GL_ONE, Destination = GL_ZERO, SourceAlpha = GL_ONE, DestinationAlpha = GL_ZERO;
    int Equation = GL_FUNC_ADD, EquationAlpha = GL_FUNC_ADD;
    bool Srgb = false;
};
TStepGlState StepGlState(const TFrameStep& step, const TBlendSetup& blend);

// A step's summary, as --vary step and the lesson name it.
TAnnouncedStep Announced(const TFrameStep& step);
std::vector<TAnnouncedStep> Announced(const TFrameSteps& frame);
