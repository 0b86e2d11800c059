// The frame routine: projection, camera, axes, scene.
// GL_FRAMEBUFFER_SRGB and the framebuffer query are GL 3.0's, declared on request.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Frame.h"

#include "DrawSteps.h"
#include "GLTools.h"

#include <GL/glu.h>

namespace {
constexpr double FieldOfView = 50.0;
constexpr double NearPlane = 1.0;
constexpr double FarPlane = 100.0;
constexpr double ParallelLeft = -20.0;
}

TParallelBox ParallelBox(int clientWidth, int clientHeight)
{
    // A zero width gives an infinite or NaN box; floating-point exceptions are masked, so the
    // frame draws a degenerate picture instead of trapping.
    const double bottom = (clientHeight * ParallelLeft) / clientWidth;
    return {ParallelLeft, -ParallelLeft, bottom, -bottom, NearPlane, FarPlane};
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

std::string RenderFrame(TViewState& state, const TSpinValues& spins, TContextObjects& objects,
                        const TFrameTarget& target, const TBlendSetup& blend)
{
    const std::string failure = ProgramFailureLine(objects, blend);
    // What the driver refused is left out: the frame draws as the examples do there.
    TBlendSetup drawn = blend;
    if (!failure.empty() && blend.Oit.InPasses() && !OitProgramsReady(objects, blend.Oit.Method))
        drawn.Oit = {};
    if (!failure.empty() && blend.Srgb && objects.Program(TProgram::LinearColours) == 0)
        drawn.Srgb = false;
    if (target.Text)
        objects.PrepareFonts(target.Scale);
    const bool detour = drawn.Srgb && !DrawsSrgb() && objects.Detour().Begin(target.Width, target.Height);
    // The clear colour is written as stored, with no conversion: under sRGB it is then the sRGB
    // colour (255, 255, 230) that every other colour of the examples is read as, too; the fragments
    // are decoded to linear light by the program, which the framebuffer encodes again.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glClearColor(1.0F, 1.0F, 0.9F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint programBefore = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &programBefore);
    if (drawn.Srgb) {
        glEnable(GL_FRAMEBUFFER_SRGB);
        const GLuint linearColours = objects.Program(TProgram::LinearColours);
        glUseProgram(linearColours);
        glUniform1f(glGetUniformLocation(linearColours, "heldAlpha"), -1.0F);
    }
    // Alpha stays at the cleared 1, so that a destination-alpha factor reads 1 as in a window
    // without alpha, and a compositor or a read-back sees an opaque picture.
    const bool keepsAlpha = target.HasAlpha || detour;
    if (keepsAlpha)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glViewport(0, 0, target.Width, target.Height);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (state.Perspective) {
        const double aspect = static_cast<double>(viewport[2]) / static_cast<double>(viewport[3]);
        gluPerspective(FieldOfView, aspect, NearPlane, FarPlane);
    } else {
        const TParallelBox box = ParallelBox(target.Width, target.Height);
        glOrtho(box.Left, box.Right, box.Bottom, box.Top, box.Near, box.Far);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(state.Eye.X, state.Eye.Y, state.Eye.Z, 0, 0, 0, 0, 1, 0);
    if (state.AxesOn) {
        AnnounceStep(TDrawStep::Axes, 1.0F);
        GLTools::DrawAxes(5.0F, 5.0F, 5.0F, static_cast<GLfloat>(2.0 * target.Scale));
    }
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);

    CopySpinValues(state, spins);
    DrawScene(state, objects, target.Text, drawn);

    if (keepsAlpha)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(static_cast<GLuint>(programBefore));
    glDisable(GL_FRAMEBUFFER_SRGB);
    if (detour)
        objects.Detour().End();
    return failure;
}
