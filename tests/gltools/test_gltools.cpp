// The GL tools on a real context: state they restore, and the pixels they draw.
#include "GLTools.h"
#include "OffscreenFixture.h"
#include "PixelProbe.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <string>

namespace {

// One scene unit is one pixel, origin at the lower left; nothing else drawn.
class GLToolsTest : public OffscreenTest
{
protected:
    // The renderer and its GL context are shared by the whole suite, so state left by one test
    // reaches the next. What the tests here rely on is therefore set again each time, after the
    // base class has reset the view state.
    void SetUp() override
    {
        OffscreenTest::SetUp();
        renderer->MakeCurrent();
        glViewport(0, 0, Width, Height);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The depth range of 200 each way leaves room for axes 100 long that point toward or away
        // from the viewer.
        glOrtho(0, Width, 0, Height, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glColor4f(0, 0, 0, 1);
    }
    // SetUp turns the depth test off and single tests switch lighting and blending, so all three
    // are put back before the shared context is used again.
    void TearDown() override
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
    }
    // GL counts rows from the bottom and QImage from the top: at height 600, GL row 100 is picture
    // row 499.
    static QPoint Pixel(int x, int y) { return {x, Height - 1 - y}; }
    // Window coordinates, which equal scene units under SetUp's projection. After PrintText they
    // tell where the pen stopped, so tests can measure an advance without looking at pixels.
    static std::array<GLfloat, 4> RasterPosition()
    {
        std::array<GLfloat, 4> position{};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position.data());
        return position;
    }
};

struct SwitchCase
{
    bool Blend;
    bool Lighting;
};

class PrintTextSwitches : public GLToolsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(PrintTextSwitches, BlendingAndLightingEndAsTheyBegan)
{
    for (const char* text : {"Projekt MORVENTA", "", static_cast<const char*>(nullptr)}) {
        GetParam().Blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        GetParam().Lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        GLTools::PrintText(renderer->Objects().FontBase15(), text, 10, 10);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, GetParam().Blend);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, GetParam().Lighting);
        GLint listBase = 0;
        glGetIntegerv(GL_LIST_BASE, &listBase);
        EXPECT_EQ(static_cast<GLuint>(listBase), renderer->Objects().FontBase15());
    }
}

INSTANTIATE_TEST_SUITE_P(AllFour, PrintTextSwitches,
                         testing::Values(SwitchCase{false, false}, SwitchCase{true, false}, SwitchCase{false, true},
                                         SwitchCase{true, true}));

TEST_F(GLToolsTest, EmptyOrNullTextDrawsNothingButSetsTheRasterPosition)
{
    GLTools::PrintText(renderer->Objects().FontBase20(), "", 100, 50);
    EXPECT_NEAR(RasterPosition()[0], 100.0F, 1e-3);
    GLTools::PrintText(renderer->Objects().FontBase20(), nullptr, 120, 60);
    EXPECT_NEAR(RasterPosition()[0], 120.0F, 1e-3);
    EXPECT_NEAR(RasterPosition()[1], 60.0F, 1e-3);
    const QRect drawn = DarkPixelBox(renderer->ReadBack(), {0, 0, Width, Height});
    EXPECT_TRUE(drawn.isEmpty()) << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
}

TEST_F(GLToolsTest, TextIsDrawnUnlitAndUnblendedInTheCurrentColour)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 1, 0.2F);  // would be pale if it were blended
    GLTools::PrintText(renderer->Objects().FontBase20(), "\x7F\x7F\x7F", 100, 100);
    const QImage picture = renderer->ReadBack();
    int bluePixels = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            bluePixels += picture.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
    EXPECT_GT(bluePixels, 10);
}

TEST_F(GLToolsTest, UmlautHasTwoDotsAboveItsStem)
{
    GLTools::PrintText(renderer->Objects().FontBase20(), "\xFC", 100, 100);
    const QImage picture = renderer->ReadBack();
    const QRect glyph = DarkPixelBox(picture, {80, Height - 140, 40, 60});
    ASSERT_FALSE(glyph.isEmpty());
    auto runsInRow = [&](int y) {
        int runs = 0;
        bool inside = false;
        for (int x = glyph.left(); x <= glyph.right(); ++x) {
            const bool dark = picture.pixelColor(x, y).red() < 100;
            runs += dark && !inside ? 1 : 0;
            inside = dark;
        }
        return runs;
    };
    // Top row: the two dots; then a gap row with nothing; then the body of the u.
    EXPECT_EQ(runsInRow(glyph.top()), 2);
    int gap = glyph.top();
    while (gap <= glyph.bottom() && runsInRow(gap) > 0)
        ++gap;
    ASSERT_LT(gap, glyph.bottom());
    EXPECT_EQ(runsInRow(gap), 0);
    EXPECT_EQ(runsInRow(gap + 1 + (glyph.bottom() - gap) / 2), 2) << "the two stems of the u";
    // The baseline is the raster position: the u sits on row 100.
    EXPECT_EQ(glyph.bottom(), Pixel(0, 100).y());
}

TEST_F(GLToolsTest, StringAdvancesBySumOfItsGlyphs)
{
    const std::string text = "Beispiel 9.3: W\xFCrfel";
    float sum = 0;
    for (const char character : text) {
        const char single[2] = {character, 0};
        GLTools::PrintText(renderer->Objects().FontBase15(), single, 0, 10);
        sum += RasterPosition()[0];
    }
    GLTools::PrintText(renderer->Objects().FontBase15(), text.c_str(), 0, 10);
    EXPECT_FLOAT_EQ(RasterPosition()[0], sum);
    EXPECT_GT(sum, 100.0F);
}

TEST_F(GLToolsTest, ControlAndHighCodesHaveGlyphLists)
{
    // Every code advances the pen; a list that was never built would leave it in place.
    for (const unsigned char code : {0x01, 0x1F, 0x7F, 0x80, 0xA0, 0xFF}) {
        const char single[2] = {static_cast<char>(code), 0};
        GLTools::PrintText(renderer->Objects().FontBase15(), single, 0, 10);
        EXPECT_GT(RasterPosition()[0], 0.0F) << "code " << int(code);
    }
}

TEST_F(GLToolsTest, AxesAreRedGreenBlueUnlitAndRestoreTheCallersState)
{
    for (const bool lighting : {false, true}) {
        lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        glEnable(GL_LINE_STIPPLE);
        glLineWidth(3.0F);
        glLoadIdentity();
        glTranslatef(400, 300, 0);
        GLTools::DrawAxes(100, 100, 100, 5);
        // Turning by -90 degrees about x sends z to the picture's up direction and y straight away
        // from the viewer. The second set starts at (450, 300), so its blue line runs up to (450,
        // 400).
        glRotatef(-90, 1, 0, 0);  // the z axis now points up the picture
        glTranslatef(50, 0, 0);
        GLTools::DrawAxes(100, 100, 100, 5);
        const QImage picture = renderer->ReadBack();
        EXPECT_TRUE(PixelNear(picture, Pixel(430, 300), Red));
        EXPECT_TRUE(PixelNear(picture, Pixel(400, 350), Green));
        EXPECT_TRUE(PixelNear(picture, Pixel(450, 360), Blue));
        EXPECT_TRUE(PixelNear(picture, Pixel(400, 250), {1, 1, 1})) << "nothing on the negative y half";
        EXPECT_TRUE(PixelNear(picture, Pixel(430, 298), Red)) << "drawn 5 wide";
        EXPECT_TRUE(PixelNear(picture, Pixel(430, 301), Red)) << "drawn 5 wide";
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 3.0F);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, lighting);
        // Width and lighting come back as they were, but stippling ends off although it was on
        // before the call, and the current colour stays the blue of the z axis.
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ((std::array<GLfloat, 4>{colour[0], colour[1], colour[2], colour[3]}),
                  (std::array<GLfloat, 4>{0, 0, 1, 1}));
    }
}

TEST_F(GLToolsTest, NegativeLengthDrawsTheNegativeHalf)
{
    // SetUp does not touch lighting, and an earlier test's TearDown may have left it on.
    glDisable(GL_LIGHTING);
    glTranslatef(400, 300, 0);
    GLTools::DrawAxes(-100, 100, 100, 3);
    const QImage picture = renderer->ReadBack();
    EXPECT_TRUE(PixelNear(picture, Pixel(350, 300), Red));
    EXPECT_TRUE(PixelNear(picture, Pixel(450, 300), {1, 1, 1}));
}

TEST(FontLookup, FaceNamesAreFoundOrRefusedClearly)
{
    const GLTools::FontMatch arial = GLTools::FindFont("Arial");
    EXPECT_FALSE(arial.File.empty());
    EXPECT_FALSE(arial.Family.empty());
    // Longer than a Windows face name can be: cut, and still answered with some face.
    EXPECT_NO_THROW(GLTools::FindFont(std::string(300, 'x').c_str()));
}

TEST(FontLookup, NoFontsAtAllIsAClearError)
{
    // Holds a reference of our own, because making another configuration current releases the
    // library's hold on this one.
    FcConfig* installed = FcConfigReference(nullptr);
    FcConfig* empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    try {
        GLTools::FindFont("Arial");
        // A non-fatal failure, so that the test still goes on to put the installed configuration
        // back.
        ADD_FAILURE() << "a face was found without any fonts";
    } catch (const GLTools::FontError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Arial\""), std::string::npos) << error.what();
    }
    // The current configuration belongs to the whole process; later font lookups would find
    // nothing if the empty one stayed. Only then are the test's own references dropped.
    FcConfigSetCurrent(installed);
    FcConfigDestroy(installed);
    FcConfigDestroy(empty);
}

} // namespace
