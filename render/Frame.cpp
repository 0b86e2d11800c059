// The frame routine: projection, camera, axes, scene.
// GL_FRAMEBUFFER_SRGB and the framebuffer query are GL 3.0's, declared on request.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Frame.h"

#include "FrameSteps.h"
#include "GLTools.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double FieldOfView = 50.0;
constexpr double NearPlane = 1.0;
constexpr double FarPlane = 100.0;
constexpr double ParallelLeft = -20.0;
}

TParallelBox ParallelBox(int clientWidth, int clientHeight, double magnification)
{
    // A zero width gives an infinite or NaN box; floating-point exceptions are masked, so the
    // frame draws a degenerate picture instead of trapping.
    const double bottom = (clientHeight * ParallelLeft) / clientWidth;
    if (magnification == 1.0)
        return {ParallelLeft, -ParallelLeft, bottom, -bottom, NearPlane, FarPlane};
    const double left = ParallelLeft / magnification;
    return {left, -left, bottom / magnification, -bottom / magnification, NearPlane, FarPlane};
}

double FieldOfViewDegrees(double magnification)
{
    if (magnification == 1.0)
        return FieldOfView;
    const double pi = std::acos(-1.0);
    const double halfAngle = std::atan(std::tan(FieldOfView * pi / 360.0) / magnification);
    return halfAngle * 360.0 / pi;
}

void LoadProjection(bool perspective, int width, int height, double magnification)
{
    glLoadIdentity();
    if (perspective) {
        const double aspect = static_cast<double>(width) / static_cast<double>(height);
        gluPerspective(FieldOfViewDegrees(magnification), aspect, NearPlane, FarPlane);
    } else {
        const TParallelBox box = ParallelBox(width, height, magnification);
        glOrtho(box.Left, box.Right, box.Bottom, box.Top, box.Near, box.Far);
    }
}

bool DrawsSrgb()
{
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, bound == 0 ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    return encoding == GL_SRGB;
}

void CopySpinValues(TViewState& state, const TSpinValues& spins)
{
    state.Speed = spins.Speed;
    state.Value1 = spins.Value1;
    state.Value2 = spins.Value2;
    state.Value3 = spins.Value3;
}

void LoadFrameProjection(const TFrameSteps& frame)
{
    if (!frame.OwnCamera) {
        glLoadMatrixf(frame.Projection.data());
    } else if (frame.View.Perspective) {
        // The viewport as GL keeps it: no larger than its limits.
        GLint limits[2] = {frame.Width, frame.Height};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits);
        LoadProjection(true, std::min(frame.Width, limits[0]), std::min(frame.Height, limits[1]), frame.View.Magnification);
    } else {
        LoadProjection(false, frame.Width, frame.Height, frame.View.Magnification);
    }
}

void LoadFrameCamera(const TFrameSteps& frame)
{
    glLoadIdentity();
    if (!frame.OwnCamera)
        glLoadMatrixf(frame.CameraMatrix.data());
    else
        gluLookAt(frame.View.Eye.X, frame.View.Eye.Y, frame.View.Eye.Z, 0, 0, 0, 0, 1, 0);
}

TBlendSetup DrawnSetup(TContextObjects& objects, const TBlendSetup& blend)
{
    // What the driver refused is left out: the frame draws as the examples do there.
    TBlendSetup drawn = blend;
    if (blend.Oit.InPasses() && !OitProgramsReady(objects, blend.Oit.Method))
        drawn.Oit = {};
    if (blend.Srgb && objects.Program(TProgram::LinearColours) == 0)
        drawn.Srgb = false;
    return drawn;
}

std::string RenderFrame(TViewState& state, const TSpinValues& spins, TContextObjects& objects,
                        const TFrameTarget& target, const TBlendSetup& blend)
{
    const std::string failure = ProgramFailureLine(objects, blend);
    const TBlendSetup drawn = failure.empty() ? blend : DrawnSetup(objects, blend);
    CopySpinValues(state, spins);
    DrawFrameSteps(BuildFrameSteps(state, target, drawn), objects, target);
    return failure;
}

void DrawFrameSteps(const TFrameSteps& frame, TContextObjects& fonts, const TFrameTarget& target,
                    const TStepReplay& replay, std::optional<std::size_t> count)
{
    const TBlendSetup& blend = frame.Blend;
    if (target.Text)
        fonts.PrepareFonts(target.Scale);
    const bool detour = (target.DetourAlways || (blend.Srgb && !DrawsSrgb())) && fonts.Detour().Begin(target.Width, target.Height);
    // The clear colour is written as stored, with no conversion: under sRGB it is then the sRGB
    // colour (255, 255, 230) that every other colour of the examples is read as, too; the fragments
    // are decoded to linear light by the program, which the framebuffer encodes again.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glClearColor(1.0F, 1.0F, 0.9F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint programBefore = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &programBefore);
    if (blend.Srgb) {
        glEnable(GL_FRAMEBUFFER_SRGB);
        const GLuint linearColours = fonts.Program(TProgram::LinearColours);
        if (linearColours != 0) {
            glUseProgram(linearColours);
            glUniform1f(glGetUniformLocation(linearColours, "heldAlpha"), -1.0F);
        }
    }
    // Alpha stays at the cleared 1, so that a destination-alpha factor reads 1 as in a window
    // without alpha, and a compositor or a read-back sees an opaque picture.
    const bool keepsAlpha = target.HasAlpha || detour;
    if (keepsAlpha)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glViewport(0, 0, target.Width, target.Height);

    glMatrixMode(GL_PROJECTION);
    LoadFrameProjection(frame);
    glMatrixMode(GL_MODELVIEW);
    LoadFrameCamera(frame);
    // The axes before the scene's bracket, in one of their own: every group but the current values
    // (the axes leave their colour, as they always did). A bracket of fewer groups inside a replay's
    // whole one left llvmpipe's depth range changed after the replay's own glPopAttrib.
    const std::size_t drawn = std::min(count.value_or(frame.Steps.size()), frame.Steps.size());
    for (std::size_t index = 0; index < drawn; ++index) {
        const TFrameStep& step = frame.Steps[index];
        if (step.Kind != TStepKind::Axes)
            continue;
        glPushAttrib(GL_ALL_ATTRIB_BITS & ~GL_CURRENT_BIT);
        if (replay)
            DrawStep(step, frame, fonts, TStepPass::AsSetUp, [&] { replay(index, step); });
        else
            DrawStep(step, frame, fonts);
        glPopAttrib();
    }
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);

    DrawSceneSteps(frame, fonts, replay, drawn);

    if (keepsAlpha)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(static_cast<GLuint>(programBefore));
    glDisable(GL_FRAMEBUFFER_SRGB);
    if (detour)
        fonts.Detour().End();
}
