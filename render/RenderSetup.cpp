// Fonts, lights and enables of a new rendering context.
#include "RenderSetup.h"

#include "GLTools.h"
#include "GlutBodies.h"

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

std::string SetUpRendering(TViewState& state, TFontBases& fonts)
{
    std::string problems;
    fonts.FontBase15 = BuildFont(15, problems);
    fonts.FontBase20 = BuildFont(20, problems);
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
