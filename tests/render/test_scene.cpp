// Frames of every example, probed in flat regions against colours from the blend equation.
#include "OffscreenFixture.h"
#include "PixelProbe.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

class SceneTest : public OffscreenTest
{
protected:
    QImage RenderExample(std::uint8_t fall, std::int32_t value1, std::int32_t value2 = 0, std::int32_t value3 = 0)
    {
        state.Fall = fall;
        return Render({1, value1, value2, value3});
    }
    // Scene point to picture point under the camera of the frame just drawn.
    static QPoint At(double x, double y, double z = 0.0)
    {
        renderer->MakeCurrent();
        return ProjectToImage(x, y, z, Height);
    }
};

// A probe is a scene point with what lies there, bottom to top, before the background.
TEST_F(SceneTest, NoExampleDrawsTheTitleAlone)
{
    const QImage picture = RenderExample(0, 0);
    const QRect title = DarkPixelBox(picture, {0, 0, Width, Height / 2});
    const QRect rest = DarkPixelBox(picture, {0, Height / 2 - 60, Width, Height / 2 + 60});
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(rest.isEmpty()) << "dark pixels below the title at " << rest.x() << ", " << rest.y();
    EXPECT_TRUE(PixelNear(picture, At(0, 0), Background));
    const QPoint titleStart = At(-4, 10);
    EXPECT_NEAR(title.left(), titleStart.x(), 3);
    EXPECT_NEAR(title.bottom(), titleStart.y(), 6);
}

struct TriangleOrderCase
{
    std::int32_t Value1;
    bool BlueOnTop;
};

class TriangleOrder : public SceneTest, public testing::WithParamInterface<TriangleOrderCase> {};

TEST_P(TriangleOrder, ParityOfValue1DecidesTheOverlap)
{
    const QImage picture = RenderExample(1, GetParam().Value1);
    const Rgb blueOverBackground = Blend(Blue, 0.5, Background);
    const Rgb overlap = GetParam().BlueOnTop ? Blend(Blue, 0.5, Red) : Red;
    EXPECT_TRUE(PixelNear(picture, At(-2, -2), overlap));
    EXPECT_TRUE(PixelNear(picture, At(-4, -4), Red));
    EXPECT_TRUE(PixelNear(picture, At(3, 2), blueOverBackground));
    EXPECT_TRUE(PixelNear(picture, At(6, -4), Background));
}

INSTANTIATE_TEST_SUITE_P(Parity, TriangleOrder,
                         testing::Values(TriangleOrderCase{0, false}, TriangleOrderCase{2, false},
                                         TriangleOrderCase{-4, false}, TriangleOrderCase{1, true},
                                         TriangleOrderCase{-1, true}, TriangleOrderCase{2147483647, true},
                                         TriangleOrderCase{-2147483647 - 1, false}));

TEST_F(SceneTest, TrianglesSeenFromBehindAreStillDrawnInTheSameOrder)
{
    SelectMotion(state, 2);
    state.Angle = 180.0F;
    const QImage picture = RenderExample(1, 1);
    // Turned about y, scene x = 2 appears at x = -2.
    EXPECT_TRUE(PixelNear(picture, At(2, -2), Blend(Blue, 0.5, Red)));
}

struct ThreeTrianglesCase
{
    std::array<std::int32_t, 3> Values;
};

class ThreeTriangles : public SceneTest, public testing::WithParamInterface<ThreeTrianglesCase> {};

TEST_P(ThreeTriangles, DrawnRedGreenBlueWithTheirAlphas)
{
    const auto& values = GetParam().Values;
    const QImage picture = RenderExample(2, values[0], values[1], values[2]);
    const double red = values[0] * 0.05;
    const double green = values[1] * 0.05;
    const double blue = values[2] * 0.05;
    const Rgb redOnly = Blend(Red, red, Background);
    const Rgb redGreen = Blend(Green, green, redOnly);
    const Rgb all = Blend(Blue, blue, redGreen);
    EXPECT_TRUE(PixelNear(picture, At(-4, -1), redOnly));
    EXPECT_TRUE(PixelNear(picture, At(-2, 2), redGreen));
    EXPECT_TRUE(PixelNear(picture, At(0, 0), all));
    EXPECT_TRUE(PixelNear(picture, At(4, 4.2), Blend(Blue, blue, Blend(Green, green, Background))));
}

INSTANTIATE_TEST_SUITE_P(Alphas, ThreeTriangles,
                         testing::Values(ThreeTrianglesCase{{0, 0, 0}}, ThreeTrianglesCase{{20, 10, 0}},
                                         ThreeTrianglesCase{{20, 10, 10}}, ThreeTrianglesCase{{0, 20, 0}},
                                         ThreeTrianglesCase{{25, 10, 0}}, ThreeTrianglesCase{{-3, 20, 7}},
                                         ThreeTrianglesCase{{2147483647, -2147483647 - 1, 5}}));

TEST_F(SceneTest, ValuesBeyondTheRangeLookLikeItsEnds)
{
    EXPECT_EQ(RenderExample(2, 25, -3, 40), RenderExample(2, 20, 0, 20));
}

// Example 9.3 unrotated: cube from x = -10 to -4, sphere of radius 3 at the origin.
TEST_F(SceneTest, CubeAlphaFollowsValue1)
{
    for (const std::int32_t value1 : {0, 10, 20, 30, -5}) {
        const QImage picture = RenderExample(11, value1);
        EXPECT_TRUE(PixelNear(picture, At(-7, 0, 3), Blend(Green, value1 * 0.05, Background))) << "Value1 " << value1;
    }
}

// GLUT draws the cube's faces in the order +z, +x, +y, -x, -y, -z. Turned by 90 degrees about y,
// the former +x face is at the back and is drawn before the former -x face in front, so the sphere
// shows through two layers of half-transparent green.
TEST_F(SceneTest, CubeInFrontShowsTheSphereThroughBothOfItsLayers)
{
    SelectMotion(state, 2);
    state.Angle = 90.0F;  // the cube's centre moves to (0, 0, 7), between sphere and eye
    const QImage sphereAlone = RenderExample(11, 0);
    const QPoint centre = At(0, 0, 10);
    const Rgb sphere = PixelAt(sphereAlone, centre);
    EXPECT_GT(sphere.R, 0.5) << "the lit red sphere";
    const QImage picture = RenderExample(11, 10);
    EXPECT_TRUE(PixelNear(picture, centre, Blend(Green, 0.5, Blend(Green, 0.5, sphere))));
}

// Unturned, the front face (+z) comes first and hides the back face (-z) in the depth buffer.
TEST_F(SceneTest, CubeFaceDrawnFirstHidesTheFacesBehindIt)
{
    const QImage picture = RenderExample(11, 10);
    EXPECT_TRUE(PixelNear(picture, At(-7, 0, 3), Blend(Green, 0.5, Background)));
}

TEST_F(SceneTest, SphereHidesTheCubeBehindIt)
{
    SelectMotion(state, 2);
    state.Angle = 270.0F;  // the cube's centre moves to (0, 0, -7), behind the sphere
    const QImage sphereAlone = RenderExample(11, 0);
    const QImage picture = RenderExample(11, 20);
    const QPoint centre = At(0, 0, 3);
    EXPECT_TRUE(PixelNear(picture, centre, PixelAt(sphereAlone, centre)));
}

TEST_F(SceneTest, SphereStaysOutsideTheCubeWithoutMotion)
{
    const QImage picture = RenderExample(11, 20);
    EXPECT_TRUE(PixelNear(picture, At(-4.5, 0, 3), Green));
    const Rgb sphere = PixelAt(picture, At(0, 0, 3));
    EXPECT_GT(sphere.R, 0.9);
    EXPECT_LT(sphere.G, 0.3);
}

// 9.4: the cube's front face is lit by light 1 alone. Ambient: the model's 0.2 and light 1's 1.0
// times the material's 0.2; the diffuse term saturates the green channel.
TEST_F(SceneTest, OpaqueCubeHidesItsSphere)
{
    constexpr double ambient = 0.2 * 0.2 + 1.0 * 0.2;
    const QImage picture = RenderExample(12, 20);
    EXPECT_TRUE(PixelNear(picture, At(0, 0, 2), {ambient, 1.0, ambient}));
}

TEST_F(SceneTest, HalfTransparentCubeShowsItsSphere)
{
    constexpr double ambient = 0.2 * 0.2 + 1.0 * 0.2;
    const Rgb cube{ambient, 1.0, ambient};
    const Rgb sphere{ambient, ambient, 1.0};
    const QImage picture = RenderExample(12, 10);
    EXPECT_TRUE(PixelNear(picture, At(0, 0, 2), Blend(cube, 0.5, sphere)));
    EXPECT_TRUE(PixelNear(picture, At(1.5, 1.5, 2), Blend(cube, 0.5, Background)));
}

TEST_F(SceneTest, SphereStaysAtTheCubesCentreWhileTurning)
{
    constexpr double ambient = 0.2 * 0.2 + 1.0 * 0.2;
    SelectMotion(state, 4);
    for (const float angle : {0.0F, 37.0F, 123.0F, 300.0F}) {
        state.Angle = angle;
        const QImage picture = RenderExample(12, 0);
        const Rgb centre = PixelAt(picture, At(0, 0, 0.5));
        EXPECT_GT(centre.B, 0.9) << "angle " << angle;
        EXPECT_NEAR(centre.R, ambient, 0.02) << "angle " << angle;
    }
}

TEST_F(SceneTest, TitleFollowsTheViewpointButCaptionsStay)
{
    const QImage front = RenderExample(1, 0);
    SelectViewpoint(state, 1);
    const QImage right = RenderExample(1, 0);
    const QRect titleArea{0, 0, Width, Height / 4};
    const QRect captionArea{0, Height * 3 / 4, Width, Height / 4};
    EXPECT_NE(DarkPixelBox(front, titleArea), DarkPixelBox(right, titleArea));
    EXPECT_FALSE(DarkPixelBox(front, captionArea).isEmpty());
    EXPECT_EQ(DarkPixelBox(front, captionArea), DarkPixelBox(right, captionArea));
}

TEST_F(SceneTest, CaptionsStayWhileTheExampleTurns)
{
    const QRect captionArea{0, Height * 3 / 4, Width, Height / 4};
    const QImage still = RenderExample(2, 20, 20, 20);
    SelectMotion(state, 3);
    state.Angle = 45.0F;
    const QImage turned = RenderExample(2, 20, 20, 20);
    EXPECT_EQ(DarkPixelBox(still, captionArea), DarkPixelBox(turned, captionArea));
    EXPECT_NE(still, turned);
}

TEST_F(SceneTest, AxesFollowTheViewpointNotTheRotation)
{
    state.AxesOn = true;
    SelectMotion(state, 3);
    state.Angle = 90.0F;
    const QImage picture = RenderExample(0, 0);
    EXPECT_TRUE(PixelNear(picture, At(3, 0, 0), Red));
    EXPECT_TRUE(PixelNear(picture, At(0, 3, 0), Green));
}

// The matrices a frame leaves for the scene routine.
TEST_F(SceneTest, ParallelBoxAndPerspectiveFor800By600)
{
    state.Perspective = false;
    RenderExample(0, 0);
    renderer->MakeCurrent();
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], 2.0 / 40.0, 1e-6);
    EXPECT_NEAR(projection[5], 2.0 / 30.0, 1e-6);
    EXPECT_NEAR(projection[10], -2.0 / 99.0, 1e-6);
    EXPECT_NEAR(projection[14], -101.0 / 99.0, 1e-6);

    state.Perspective = true;
    RenderExample(0, 0);
    renderer->MakeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const double focal = 1.0 / std::tan(25.0 * M_PI / 180.0);
    EXPECT_NEAR(projection[0], focal / (800.0 / 600.0), 1e-5);
    EXPECT_NEAR(projection[5], focal, 1e-5);

    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (int index = 0; index < 16; ++index) {
        const double identityOrShift = index == 14 ? -30.0 : (index % 5 == 0 ? 1.0 : 0.0);
        EXPECT_NEAR(modelview[index], identityOrShift, 1e-6) << "element " << index;
    }
}

TEST_F(SceneTest, ZeroSizedClientDrawsWithoutTrapping)
{
    for (const bool perspective : {true, false}) {
        state.Perspective = perspective;
        state.Fall = 11;
        renderer->MakeCurrent();
        RenderFrame(state, {1, 10, 0, 0}, renderer->Objects(), {0, 0, true});
        RenderFrame(state, {1, 10, 0, 0}, renderer->Objects(), {0, 600, true});
        EXPECT_EQ(state.Value1, 10);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneTest, FrameCopiesTheSpinValues)
{
    Render({-7, 2147483647, -2147483647 - 1, 0});
    EXPECT_EQ(state.Speed, -7);
    EXPECT_EQ(state.Value1, 2147483647);
    EXPECT_EQ(state.Value2, -2147483647 - 1);
    EXPECT_EQ(state.Value3, 0);
}

// Everything the examples switch, read back before and after the scene routine.
struct GlSnapshot
{
    std::array<GLboolean, 8> Enabled{};
    GLint DepthFunction = 0, BlendSource = 0, BlendDestination = 0, MatrixMode = 0, ModelviewDepth = 0;
    std::array<GLfloat, 4> Colour{}, Diffuse{};
    std::array<GLfloat, 16> Modelview{};
    GLfloat LineWidth = 0;

    static GlSnapshot Take()
    {
        GlSnapshot snapshot;
        const GLenum caps[] = {GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_CULL_FACE,
                               GL_COLOR_MATERIAL, GL_NORMALIZE};
        for (std::size_t index = 0; index < snapshot.Enabled.size(); ++index)
            snapshot.Enabled[index] = glIsEnabled(caps[index]);
        glGetIntegerv(GL_DEPTH_FUNC, &snapshot.DepthFunction);
        glGetIntegerv(GL_BLEND_SRC, &snapshot.BlendSource);
        glGetIntegerv(GL_BLEND_DST, &snapshot.BlendDestination);
        glGetIntegerv(GL_MATRIX_MODE, &snapshot.MatrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &snapshot.ModelviewDepth);
        glGetFloatv(GL_CURRENT_COLOR, snapshot.Colour.data());
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, snapshot.Diffuse.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, snapshot.Modelview.data());
        glGetFloatv(GL_LINE_WIDTH, &snapshot.LineWidth);
        return snapshot;
    }
    bool operator==(const GlSnapshot&) const = default;
};

class SceneRestoresState : public SceneTest, public testing::WithParamInterface<std::uint8_t> {};

TEST_P(SceneRestoresState, EveryAttributeAndTheMatrixStack)
{
    state.Fall = GetParam();
    state.Value1 = 10;
    SelectMotion(state, 4);
    state.Angle = 30.0F;
    renderer->DrawFrame(state, {1, 10, 10, 10});  // leaves the frame's matrices and enables
    glColor4f(0.3F, 0.6F, 0.9F, 1.0F);
    glLineWidth(3.0F);
    const GlSnapshot before = GlSnapshot::Take();
    DrawScene(state, renderer->Objects());
    const GlSnapshot after = GlSnapshot::Take();
    EXPECT_TRUE(before == after) << "Fall " << int(GetParam());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(EveryFall, SceneRestoresState, testing::Values(0, 1, 2, 11, 12, 99));

} // namespace
