// Fonts, lights and enables of a new rendering context.
// glDeleteProgram is GL 2.0, declared on request before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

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

GLuint BuildFont(std::int32_t size, std::string& problems)
{
    const GLuint base = glGenLists(256);
    try {
        GLTools::MakeFontLists(base, "Arial", size);
    } catch (const GLTools::FontError& error) {
        QString problem = Translated("Errors", error.Format());
        for (const std::string& argument : error.Arguments())
            problem = problem.arg(QString::fromStdString(argument));
        problems += problem.toStdString();
        problems += '\n';
    }
    return base;
}

// The two Arial fonts at 15 and 20 pixels times the scale; what failed is added to problems.
void BuildFonts(TFontBases& fonts, double scale, std::string& problems)
{
    fonts.FontBase15 = BuildFont(ScaledFontSize(CaptionFontPixels, scale), problems);
    fonts.FontBase20 = BuildFont(ScaledFontSize(TitleFontPixels, scale), problems);
    fonts.Scale = scale;
}

// The white texel of lit premultiplied steps, in an object of its own. Expects texture unit 0
// active; leaves its 2D binding as found.
GLuint MakeWhiteTexture()
{
    static const GLubyte white[4] = {255, 255, 255, 255};
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    {
        const GLTools::TPixelTransfer texel(GLTools::TPixelTransfer::TDirection::Unpack, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return texture;
}

void ReleaseFonts(TFontBases& fonts)
{
    if (fonts.FontBase15 != 0)
        glDeleteLists(fonts.FontBase15, 256);
    if (fonts.FontBase20 != 0)
        glDeleteLists(fonts.FontBase20, 256);
    fonts.FontBase15 = fonts.FontBase20 = 0;
}

// The problems as lines, without a line break after the last.
std::string Lines(std::string problems)
{
    if (!problems.empty())
        problems.pop_back();
    return problems;
}
} // namespace

std::string SetUpRendering(TViewState& state, TFontBases& fonts, double scale)
{
    std::string problems;
    BuildFonts(fonts, scale, problems);
    fonts.WhiteTexture = MakeWhiteTexture();
    fonts.LinearColours = MakeLinearColoursProgram();
    fonts.Oit = MakeOitPrograms();
    SetCameraStartValues(state);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT1, GL_AMBIENT, White);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT1, GL_SPECULAR, White);
    glLightfv(GL_LIGHT1, GL_POSITION, Light1Position);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0F);
    return Lines(problems);
}

std::string RebuildFonts(TFontBases& fonts, double scale)
{
    ReleaseFonts(fonts);
    std::string problems;
    BuildFonts(fonts, scale, problems);
    return Lines(problems);
}

void ReleaseRendering(TFontBases& fonts)
{
    ReleaseFonts(fonts);
    if (fonts.WhiteTexture != 0)
        glDeleteTextures(1, &fonts.WhiteTexture);
    if (fonts.LinearColours != 0)
        glDeleteProgram(fonts.LinearColours);
    ReleaseOitPrograms(fonts.Oit);
    fonts = {};
}

std::string ContextFailureMessage(const std::string& whatFailed)
{
    return Translated("Errors", "Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen").toStdString() + "\n" +
           whatFailed;
}
