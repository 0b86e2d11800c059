// Fonts, lights and enables of a new rendering context.
#include <GL/gl.h>

#include "RenderSetup.h"

#include "GLTools.h"
#include "Language.h"

#include <cmath>

std::int32_t ScaledFontSize(std::int32_t size, double scale)
{
    return static_cast<std::int32_t>(std::lround(size * scale));
}

namespace {
const GLfloat White[4] = {1.0F, 1.0F, 1.0F, 1.0F};
const GLfloat Light1Position[4] = {-10.0F, 10.0F, 30.0F, 1.0F};

} // namespace

std::string SetUpRendering(TViewState& state, TContextObjects& objects, double scale)
{
    const std::string problems = objects.PrepareFonts(scale);
    SetCameraStartValues(state);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT1, GL_AMBIENT, White);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT1, GL_SPECULAR, White);
    glLightfv(GL_LIGHT1, GL_POSITION, Light1Position);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0F);
    return problems;
}

std::string ContextFailureMessage(const std::string& whatFailed)
{
    return Translated("Errors", "Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen").toStdString() + "\n" +
           whatFailed;
}
