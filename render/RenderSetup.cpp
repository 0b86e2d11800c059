// Fonts, lights and enables of a new rendering context.
#include "RenderSetup.h"

#include "GLTools.h"
#include "GlutBodies.h"

#include <cmath>

namespace {
const GLfloat White[4] = {1.0F, 1.0F, 1.0F, 1.0F};
const GLfloat Light1Position[4] = {-10.0F, 10.0F, 30.0F, 1.0F};

GLuint BuildFont(std::int32_t size, std::string& problems)
{
    const GLuint base = glGenLists(256);
    try {
        GLTools::MakeFontLists(base, "Arial", size);
    } catch (const GLTools::FontError& error) {
        problems += error.what();
        problems += '\n';
    }
    return base;
}
} // namespace

std::int32_t ScaledFontSize(std::int32_t size, double scale)
{
    return static_cast<std::int32_t>(std::lround(size * scale));
}

std::string SetUpRendering(TViewState& state, TFontBases& fonts, double scale)
{
    std::string problems;
    fonts.FontBase15 = BuildFont(ScaledFontSize(15, scale), problems);
    fonts.FontBase20 = BuildFont(ScaledFontSize(20, scale), problems);
    fonts.Scale = scale;
    SetCameraStartValues(state);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT1, GL_AMBIENT, White);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT1, GL_SPECULAR, White);
    glLightfv(GL_LIGHT1, GL_POSITION, Light1Position);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0F);

    std::string glutProblem;
    if (!InitGlutOnce(glutProblem))
        problems += glutProblem + '\n';
    if (!problems.empty())
        problems.pop_back();
    return problems;
}

std::string RebuildFonts(TFontBases& fonts, double scale)
{
    ReleaseRendering(fonts);
    std::string problems;
    fonts.FontBase15 = BuildFont(ScaledFontSize(15, scale), problems);
    fonts.FontBase20 = BuildFont(ScaledFontSize(20, scale), problems);
    fonts.Scale = scale;
    if (!problems.empty())
        problems.pop_back();
    return problems;
}

void ReleaseRendering(TFontBases& fonts)
{
    if (fonts.FontBase15 != 0)
        glDeleteLists(fonts.FontBase15, 256);
    if (fonts.FontBase20 != 0)
        glDeleteLists(fonts.FontBase20, 256);
    fonts = {};
}

std::string ContextFailureMessage(const std::string& whatFailed)
{
    return "Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen\n" + whatFailed;
}
