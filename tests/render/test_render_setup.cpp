// The GL state, fonts and light that the rendering set-up leaves on a new context.
#include "OffscreenFixture.h"
#include "PixelHistory.h"
#include "PixelProbe.h"
#include "RenderSetup.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>

namespace {

class RenderSetupTest : public OffscreenTest {};

TEST_F(RenderSetupTest, FixedStateAfterCreation)
{
    // A fresh context: the state as the set-up left it, before any frame.
    TViewState fresh;
    TOffscreenRenderer newRenderer(64, 64, fresh);
    newRenderer.MakeCurrent();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat twoSided = 0;
    glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(twoSided, 1.0F);
    const GLenum parts[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (const GLenum part : parts) {
        GLfloat colour[4] = {};
        glGetLightfv(GL_LIGHT1, part, colour);
        EXPECT_EQ((std::array<GLfloat, 4>{colour[0], colour[1], colour[2], colour[3]}),
                  (std::array<GLfloat, 4>{1, 1, 1, 1}));
    }
    EXPECT_EQ(fresh.Eye.Z, 30.0F);
    EXPECT_EQ(fresh.Eye.X, 0.0F);
    EXPECT_EQ(fresh.Angle, 0.0F);
    EXPECT_EQ(newRenderer.SetUpProblems(), "");
}

TEST_F(RenderSetupTest, LightOneMovesWithTheViewer)
{
    SelectViewpoint(state, 3);
    SelectMotion(state, 4);
    state.Angle = 77.0F;
    state.Fall = 11;
    Render({1, 10, 0, 0});
    renderer->MakeCurrent();
    GLfloat position[4] = {};
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    EXPECT_EQ((std::array<GLfloat, 4>{position[0], position[1], position[2], position[3]}),
              (std::array<GLfloat, 4>{-10, 10, 30, 1}));
}

TEST_F(RenderSetupTest, TwoSeparateFontBlocksOf256Lists)
{
    renderer->MakeCurrent();
    const GLuint small = renderer->Objects().FontBase15();
    const GLuint large = renderer->Objects().FontBase20();
    ASSERT_NE(small, 0U);
    ASSERT_NE(large, 0U);
    EXPECT_GE(small > large ? small - large : large - small, 256U);
    for (GLuint code = 0; code < 256; ++code) {
        EXPECT_TRUE(glIsList(small + code)) << code;
        EXPECT_TRUE(glIsList(large + code)) << code;
    }
}

// Moved to a screen of another scale, the window builds its fonts anew: the old lists go, and
// the new glyphs are as much larger as the scale.
TEST_F(RenderSetupTest, FontsRebuiltForAnotherScale)
{
    TViewState view;
    TOffscreenRenderer newRenderer(400, 300, view);
    SetCameraStartValues(view);
    const int titleAtOne = TitleInkHeight(newRenderer.Render(view, {}));
    newRenderer.MakeCurrent();
    TContextObjects& fonts = newRenderer.Objects();
    const GLuint oldBase = fonts.FontBase20();
    EXPECT_EQ(fonts.PrepareFonts(2.0), "");
    EXPECT_EQ(fonts.FontScale(), 2.0);
    EXPECT_TRUE(glIsList(fonts.FontBase15()) && glIsList(fonts.FontBase20() + 255));
    if (fonts.FontBase20() != oldBase && fonts.FontBase15() != oldBase) {
        EXPECT_FALSE(glIsList(oldBase)) << "the old lists are deleted";
    }
    RenderFrame(view, {}, fonts, {400, 300, true, 2.0});
    EXPECT_NEAR(TitleInkHeight(newRenderer.ReadBack()), 2 * titleAtOne, 1);
}

TEST_F(RenderSetupTest, WithoutFontsTheSetUpSaysSoAndCarriesOn)
{
    FcConfig* installed = FcConfigReference(nullptr);
    FcConfig* empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    TViewState fresh;
    {
        TOffscreenRenderer fontless(64, 64, fresh);
        fontless.MakeCurrent();
        EXPECT_NE(fontless.SetUpProblems().find("Arial"), std::string::npos) << fontless.SetUpProblems();
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_EQ(fresh.Eye.Z, 30.0F);
        fresh.Fall = 11;
        // Frames still draw: the opaque cube is there, the text is not.
        const QImage picture = fontless.Render(fresh, {1, 20, 0, 0});
        int green = 0;
        int black = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                green += picture.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
                black += picture.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
            }
        EXPECT_GT(green, 20);
        EXPECT_EQ(black, 0);
    }
    FcConfigSetCurrent(installed);
    FcConfigDestroy(installed);
    FcConfigDestroy(empty);
}

// Lit premultiplied frames texture the cube with the context's own white texel: neither a frame
// nor a replay of the history binds or writes texture object 0, and the binding a caller left is
// there afterwards. Object 0 of a fresh context has no image, so any upload into it shows.
TEST_F(RenderSetupTest, PremultipliedLitFramesLeaveTextureObjectZeroAndTheBindingAlone)
{
    TViewState view;
    TOffscreenRenderer fresh(160, 120, view);
    view.Fall = ExampleCode("9.4");
    TBlendSetup premultiplied;
    premultiplied.Premultiplied = true;
    premultiplied.Colour = PremultipliedFactors;
    const TSpinValues spins{0, 10, 0, 0};
    struct Use
    {
        const char* Name;
        std::function<void()> Run;
    };
    const Use uses[] = {
        {"a frame", [&] { fresh.DrawFrame(view, spins, true, premultiplied); }},
        {"a pixel's history", [&] { ReplayPixelHistory(fresh, view, spins, true, 80, 60, premultiplied); }},
        {"a frame's history", [&] { ReplayFrameHistory(fresh, view, spins, true, premultiplied); }},
    };
    fresh.MakeCurrent();
    const GLuint white = fresh.Objects().WhiteTexture();
    ASSERT_NE(white, 0U);
    GLuint callers = 0;
    glGenTextures(1, &callers);
    for (const Use& use : uses) {
        fresh.MakeCurrent();
        glBindTexture(GL_TEXTURE_2D, callers);
        use.Run();
        fresh.MakeCurrent();
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(callers)) << use.Name << " leaves the caller's binding";
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint width = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 0) << use.Name << " gives texture object 0 no image";
        EXPECT_EQ(fresh.Objects().WhiteTexture(), white) << use.Name << " makes no texture of its own";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << use.Name;
    }
    // The lit cube is still premultiplied: the cube over the sphere at the centre is not the
    // straight cube's colour either way round, but equal to the straight frame's within rounding.
    const QImage premultipliedPicture = fresh.Render(view, spins, true, premultiplied);
    const QImage straight = fresh.Render(view, spins, true);
    const QColor a = premultipliedPicture.pixelColor(80, 60);
    const QColor b = straight.pixelColor(80, 60);
    EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 3)
        << "premultiplied (" << a.red() << ", " << a.green() << ", " << a.blue() << "), straight (" << b.red() << ", "
        << b.green() << ", " << b.blue() << ")";
    fresh.MakeCurrent();
    glDeleteTextures(1, &callers);
}

// The texture is made at its first use, kept by a rebuild of the fonts and deleted with the rest.
TEST_F(RenderSetupTest, TheWhiteTextureLivesAsLongAsTheContextsObjects)
{
    TViewState view;
    TOffscreenRenderer fresh(64, 64, view);
    fresh.MakeCurrent();
    TContextObjects fonts;
    ASSERT_EQ(SetUpRendering(view, fonts), "");
    const GLuint white = fonts.WhiteTexture();
    ASSERT_TRUE(glIsTexture(white));
    EXPECT_EQ(fonts.PrepareFonts(2.0), "");
    EXPECT_EQ(fonts.WhiteTexture(), white);
    EXPECT_TRUE(glIsTexture(white));
    fonts.Release();
    EXPECT_TRUE(fonts.Held().empty());
    EXPECT_FALSE(glIsTexture(white));
}

} // namespace
