// The frame routine: projection, camera, axes, scene.
// GL_FRAMEBUFFER_SRGB and the framebuffer query are GL 3.0's, declared on request.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Frame.h"

#include "DrawSteps.h"
#include "GLTools.h"

#include <GL/glu.h>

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

void RenderFrame(TViewState& state, const TSpinValues& spins, const TFontBases& fonts,
                 const TFrameTarget& target, const TBlendSetup& blend)
{
    const bool detour = (target.DetourAlways || (blend.Srgb && !DrawsSrgb())) && target.Detour != nullptr &&
                        target.Detour->Begin(target.Width, target.Height);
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
        if (fonts.LinearColours != 0) {
            glUseProgram(fonts.LinearColours);
            glUniform1f(glGetUniformLocation(fonts.LinearColours, "heldAlpha"), -1.0F);
        }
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
    // The perspective's aspect from the viewport read back, the box from the client size.
    if (state.Perspective)
        LoadProjection(true, viewport[2], viewport[3], state.Magnification);
    else
        LoadProjection(false, target.Width, target.Height, state.Magnification);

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
    DrawScene(state, fonts, target.Text, blend);

    if (keepsAlpha)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(static_cast<GLuint>(programBefore));
    glDisable(GL_FRAMEBUFFER_SRGB);
    if (detour)
        target.Detour->End();
}
