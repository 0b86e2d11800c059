// Checks whose expected values come from the examples' own numbers, not from the drawing code:
// edges where the projection puts the vertices, silhouettes of the bodies, the caption bytes,
// and the colours that light 1 gives the lit bodies.
#include "GLTools.h"
#include "Language.h"
#include "OffscreenFixture.h"
#include "PixelProbe.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFont>
#include <QFontMetrics>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Vec3
{
    double X, Y, Z;
};

Vec3 operator-(Vec3 a, Vec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
Vec3 operator*(double s, Vec3 a) { return {s * a.X, s * a.Y, s * a.Z}; }
double Dot(Vec3 a, Vec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X}; }
Vec3 Normalized(Vec3 a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// The matrices of the frame just drawn, to move between scene, eye and picture coordinates.
struct Camera
{
    GLdouble Modelview[16];
    GLdouble Projection[16];
    GLint Viewport[4];
    int ImageHeight;

    static Camera Current(int imageHeight)
    {
        Camera camera{};
        glGetDoublev(GL_MODELVIEW_MATRIX, camera.Modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, camera.Projection);
        glGetIntegerv(GL_VIEWPORT, camera.Viewport);
        camera.ImageHeight = imageHeight;
        return camera;
    }
    // Picture coordinates with y down, pixel centres at half units.
    QPointF ToPicture(Vec3 scene) const
    {
        GLdouble x = 0, y = 0, z = 0;
        gluProject(scene.X, scene.Y, scene.Z, Modelview, Projection, Viewport, &x, &y, &z);
        return {x, ImageHeight - y};
    }
    QPointF EyeToPicture(Vec3 eye) const
    {
        static constexpr GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLdouble x = 0, y = 0, z = 0;
        gluProject(eye.X, eye.Y, eye.Z, identity, Projection, Viewport, &x, &y, &z);
        return {x, ImageHeight - y};
    }
    Vec3 ToEye(Vec3 scene) const
    {
        const GLdouble* m = Modelview;
        return {m[0] * scene.X + m[4] * scene.Y + m[8] * scene.Z + m[12],
                m[1] * scene.X + m[5] * scene.Y + m[9] * scene.Z + m[13],
                m[2] * scene.X + m[6] * scene.Y + m[10] * scene.Z + m[14]};
    }
    // Where the ray through a picture point meets the scene's z = 0 plane.
    Vec3 OnPlaneZ0(QPointF picture) const
    {
        GLdouble nx = 0, ny = 0, nz = 0, fx = 0, fy = 0, fz = 0;
        const double windowY = ImageHeight - picture.y();
        gluUnProject(picture.x(), windowY, 0.0, Modelview, Projection, Viewport, &nx, &ny, &nz);
        gluUnProject(picture.x(), windowY, 1.0, Modelview, Projection, Viewport, &fx, &fy, &fz);
        const double t = nz / (nz - fz);
        return {nx + t * (fx - nx), ny + t * (fy - ny), 0.0};
    }
};

QPoint PixelContaining(QPointF point)
{
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

QPointF PixelCentre(QPoint pixel)
{
    return {pixel.x() + 0.5, pixel.y() + 0.5};
}

// The pixel whose centre lies about `offset` pixels from `point` along `direction`.
QPoint ProbeBeside(QPointF point, QPointF direction, double offset)
{
    const double length = std::hypot(direction.x(), direction.y());
    return PixelContaining(point + (offset / length) * direction);
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// A flat triangle of an example in the z = 0 plane, drawn with this colour and alpha.
struct Layer
{
    std::array<Vec3, 3> Vertices;
    Rgb Colour;
    double Alpha;
};

bool Inside(const Layer& layer, Vec3 point)
{
    double sign = 0;
    for (int edge = 0; edge < 3; ++edge) {
        const Vec3 a = layer.Vertices[edge];
        const Vec3 b = layer.Vertices[(edge + 1) % 3];
        const double side = (b.X - a.X) * (point.Y - a.Y) - (b.Y - a.Y) * (point.X - a.X);
        if (side * sign < 0)
            return false;
        if (side != 0)
            sign = side;
    }
    return true;
}

// The blend equation over the layers in their drawing order.
Rgb Composite(const std::vector<Layer>& layers, Vec3 point)
{
    Rgb colour = Background;
    for (const Layer& layer : layers)
        if (Inside(layer, point))
            colour = Blend(layer.Colour, layer.Alpha, colour);
    return colour;
}

// The examples' triangles, with the vertices that the examples state.
const std::array<Vec3, 3> Red91{{{-5, -5, 0}, {5, -5, 0}, {-5, 4, 0}}};
const std::array<Vec3, 3> Blue91{{{5, 4, 0}, {0, -7, 0}, {-7, 0, 0}}};
const std::array<Vec3, 3> Red92{{{-5, 5, 0}, {5, 0, 0}, {-5, -5, 0}}};
const std::array<Vec3, 3> Green92{{{-5, 5, 0}, {5, 5, 0}, {0, -5, 0}}};
const std::array<Vec3, 3> Blue92{{{5, 5, 0}, {-5, 0, 0}, {5, -5, 0}}};

struct TriangleCase
{
    const char* Name;
    std::uint8_t Fall;
    std::array<std::int32_t, 3> Values;
    int View;  // item of "Blickpunkt"
    bool Perspective;
    std::vector<Layer> Layers;
};

std::vector<TriangleCase> TriangleCases()
{
    return {
        {"9.1 even", 1, {0, 0, 0}, 0, true, {{Blue91, Blue, 0.5}, {Red91, Red, 1.0}}},
        {"9.1 odd", 1, {1, 0, 0}, 0, true, {{Red91, Red, 1.0}, {Blue91, Blue, 0.5}}},
        {"9.1 odd parallel", 1, {1, 0, 0}, 0, false, {{Red91, Red, 1.0}, {Blue91, Blue, 0.5}}},
        {"9.1 even front right top", 1, {0, 0, 0}, 3, true, {{Blue91, Blue, 0.5}, {Red91, Red, 1.0}}},
        {"9.2 red", 2, {20, 0, 0}, 0, true, {{Red92, Red, 1.0}}},
        {"9.2 green", 2, {0, 20, 0}, 0, true, {{Green92, Green, 1.0}}},
        {"9.2 blue parallel", 2, {0, 0, 20}, 0, false, {{Blue92, Blue, 1.0}}},
        {"9.2 all", 2, {20, 10, 10}, 2, true, {{Red92, Red, 1.0}, {Green92, Green, 0.5}, {Blue92, Blue, 0.5}}},
    };
}

class SceneGeometry : public OffscreenTest
{
protected:
    QImage RenderView(std::uint8_t fall, std::array<std::int32_t, 3> values, int view = 0, bool perspective = true)
    {
        state.Fall = fall;
        SelectViewpoint(state, view);
        SelectProjection(state, perspective ? 0 : 1);
        const QImage picture = Render({1, values[0], values[1], values[2]});
        renderer->MakeCurrent();
        camera = Camera::Current(Height);
        return picture;
    }
    Camera camera{};
};

class TriangleEdges : public SceneGeometry, public testing::WithParamInterface<TriangleCase> {};

// Each edge is probed at a quarter, half and three quarters of its length, 1.5 pixels to either
// side; the colour expected there follows from which triangles the probed pixel's centre lies in.
TEST_P(TriangleEdges, LieWhereTheProjectionPutsTheVertices)
{
    const TriangleCase& given = GetParam();
    const QImage picture = RenderView(given.Fall, given.Values, given.View, given.Perspective);

    std::vector<std::pair<QPointF, QPointF>> edges;
    for (const Layer& layer : given.Layers)
        for (int edge = 0; edge < 3; ++edge)
            edges.emplace_back(camera.ToPicture(layer.Vertices[edge]), camera.ToPicture(layer.Vertices[(edge + 1) % 3]));

    int probes = 0;
    for (const auto& [from, to] : edges) {
        const QPointF along = to - from;
        const QPointF across(-along.y(), along.x());
        for (const double t : {0.25, 0.5, 0.75}) {
            const QPointF onEdge = from + t * along;
            for (const double side : {-1.5, 1.5}) {
                const QPoint pixel = ProbeBeside(onEdge, across, side);
                const QPointF centre = PixelCentre(pixel);
                // A probe close to another edge tells nothing about this one.
                const bool clear = std::all_of(edges.begin(), edges.end(), [&](const auto& other) {
                    return other.first == from || DistanceToSegment(centre, other.first, other.second) > 1.0;
                });
                if (!clear)
                    continue;
                const Rgb expected = Composite(given.Layers, camera.OnPlaneZ0(centre));
                EXPECT_TRUE(PixelNear(picture, pixel, expected)) << given.Name;
                ++probes;
            }
        }
    }
    EXPECT_GE(probes, static_cast<int>(edges.size()) * 4) << given.Name << ": too few probes clear of other edges";
}

INSTANTIATE_TEST_SUITE_P(Examples, TriangleEdges, testing::ValuesIn(TriangleCases()),
                         [](const testing::TestParamInfo<TriangleCase>& info) {
                             std::string name = info.param.Name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The convex outline of a set of picture points, counter-clockwise on the screen.
std::vector<QPointF> ConvexHull(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    std::vector<QPointF> hull(2 * points.size());
    std::size_t count = 0;
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    for (std::size_t index = 0; index < points.size(); ++index) {
        while (count >= 2 && cross(hull[count - 2], hull[count - 1], points[index]) <= 0)
            --count;
        hull[count++] = points[index];
    }
    for (std::size_t index = points.size() - 1, lower = count + 1; index-- > 0;) {
        while (count >= lower && cross(hull[count - 2], hull[count - 1], points[index]) <= 0)
            --count;
        hull[count++] = points[index];
    }
    hull.resize(count - 1);
    return hull;
}

// A point of the outline and the direction out of the body, both in picture coordinates.
struct OutlinePoint
{
    QPointF Point;
    QPointF Outward;
};

std::vector<OutlinePoint> CubeOutline(const Camera& camera, Vec3 centre, double edge)
{
    std::vector<QPointF> corners;
    for (const double x : {-0.5, 0.5})
        for (const double y : {-0.5, 0.5})
            for (const double z : {-0.5, 0.5})
                corners.push_back(camera.ToPicture(centre + edge * Vec3{x, y, z}));
    const std::vector<QPointF> hull = ConvexHull(corners);
    std::vector<OutlinePoint> outline;
    for (std::size_t index = 0; index < hull.size(); ++index) {
        const QPointF from = hull[index];
        const QPointF to = hull[(index + 1) % hull.size()];
        const QPointF along = to - from;
        // Counter-clockwise in x right, y down: the outside is to the left of the walk.
        const QPointF outward(along.y(), -along.x());
        for (const double t : {0.3, 0.5, 0.7})
            outline.push_back({from + t * along, outward});
    }
    return outline;
}

// The sphere's outline is the circle where the rays from the eye touch it (perspective), or its
// great circle across the line of sight (parallel).
std::vector<OutlinePoint> SphereOutline(const Camera& camera, double radius, bool perspective)
{
    const Vec3 centre = camera.ToEye({0, 0, 0});
    const double distance = std::sqrt(Dot(centre, centre));
    const Vec3 towardEye = perspective ? (-1.0 / distance) * centre : Vec3{0, 0, 1};
    const Vec3 circleCentre = perspective ? centre + (radius * radius / distance) * towardEye : centre;
    const double circleRadius = perspective ? radius * std::sqrt(1 - radius * radius / (distance * distance)) : radius;
    const Vec3 u = Normalized(Cross(towardEye, {0, 1, 0}));
    const Vec3 v = Cross(towardEye, u);
    const QPointF middle = camera.EyeToPicture(centre);
    std::vector<OutlinePoint> outline;
    for (int step = 0; step < 12; ++step) {
        const double angle = step * M_PI / 6 + 0.1;
        const QPointF point = camera.EyeToPicture(circleCentre + circleRadius * (std::cos(angle) * u + std::sin(angle) * v));
        outline.push_back({point, point - middle});
    }
    return outline;
}

// Just inside the outline the body is seen, just outside the background.
template <typename IsBody>
void ExpectOutline(const QImage& picture, const std::vector<OutlinePoint>& outline, IsBody isBody, const char* what)
{
    for (const OutlinePoint& at : outline) {
        const QPoint inside = ProbeBeside(at.Point, at.Outward, -1.5);
        const QPoint outside = ProbeBeside(at.Point, at.Outward, 1.5);
        const Rgb seen = PixelAt(picture, inside);
        EXPECT_TRUE(isBody(seen)) << what << ": not the body just inside the outline at (" << inside.x() << ", "
                                  << inside.y() << "), observed (" << seen.R * 255 << ", " << seen.G * 255 << ", "
                                  << seen.B * 255 << ")";
        EXPECT_TRUE(PixelNear(picture, outside, Background)) << what << ": just outside the outline";
    }
}

// Light 1 alone lights the spheres: their red and blue diffuse materials have no green, so green
// is the ambient part everywhere: the model's 0.2 and light 1's 1.0, both times the material's 0.2.
constexpr double Ambient = 0.2 * 0.2 + 1.0 * 0.2;

bool IsRedSphere(Rgb seen)
{
    return std::abs(seen.G - Ambient) <= 3 / 255.0 && std::abs(seen.B - Ambient) <= 3 / 255.0 &&
           seen.R >= seen.G - 3 / 255.0;
}

struct BodyView
{
    int View;
    bool Perspective;
};

class BodyOutlines : public SceneGeometry, public testing::WithParamInterface<BodyView> {};

TEST_P(BodyOutlines, SphereAndCubeOf93)
{
    const BodyView view = GetParam();
    // Value1 = 0: the cube is invisible and the sphere shows whole.
    QImage picture = RenderView(11, {0, 0, 0}, view.View, view.Perspective);
    const std::vector<OutlinePoint> sphere = SphereOutline(camera, 3.0, view.Perspective);
    ExpectOutline(picture, sphere, IsRedSphere, "9.3 sphere");

    // Value1 = 20: the cube is opaque, unlit, pure green. Unturned it stays left of the sphere,
    // though from aside the two overlap in the picture: the outline is probed clear of the sphere.
    picture = RenderView(11, {20, 0, 0}, view.View, view.Perspective);
    const QPointF sphereMiddle = camera.ToPicture({0, 0, 0});
    double sphereRadius = 0;
    for (const OutlinePoint& at : sphere)
        sphereRadius = std::max(sphereRadius, std::hypot(at.Point.x() - sphereMiddle.x(), at.Point.y() - sphereMiddle.y()));
    std::vector<OutlinePoint> cube = CubeOutline(camera, {-7, 0, 0}, 6.0);
    std::erase_if(cube, [&](const OutlinePoint& at) {
        return std::hypot(at.Point.x() - sphereMiddle.x(), at.Point.y() - sphereMiddle.y()) < sphereRadius + 3;
    });
    EXPECT_GE(cube.size(), 9U);
    ExpectOutline(picture, cube,
                  [](Rgb seen) { return seen.R < 3 / 255.0 && seen.G > 252 / 255.0 && seen.B < 3 / 255.0; },
                  "9.3 cube");
}

TEST_P(BodyOutlines, CubeOf94)
{
    const BodyView view = GetParam();
    // Opaque: whichever face is seen, its red and blue are the ambient part, its green more.
    const QImage picture = RenderView(12, {20, 0, 0}, view.View, view.Perspective);
    ExpectOutline(picture, CubeOutline(camera, {0, 0, 0}, 4.0),
                  [](Rgb seen) {
                      return std::abs(seen.R - Ambient) <= 3 / 255.0 && std::abs(seen.B - Ambient) <= 3 / 255.0 &&
                             seen.G > seen.R + 0.05;
                  },
                  "9.4 cube");
}

TEST_P(BodyOutlines, SphereOf94)
{
    const BodyView view = GetParam();
    // Value1 = 0: the cube is fully transparent and only the small blue sphere shows.
    const QImage picture = RenderView(12, {0, 0, 0}, view.View, view.Perspective);
    ExpectOutline(picture, SphereOutline(camera, 0.5, view.Perspective),
                  [](Rgb seen) {
                      return std::abs(seen.R - Ambient) <= 3 / 255.0 && std::abs(seen.G - Ambient) <= 3 / 255.0 &&
                             seen.B >= seen.R - 3 / 255.0;
                  },
                  "9.4 sphere");
}

INSTANTIATE_TEST_SUITE_P(Views, BodyOutlines,
                         testing::Values(BodyView{0, true}, BodyView{3, true}, BodyView{1, false},
                                         BodyView{2, false}));

// Light 1 at (-10, 10, 30) in eye coordinates, white, with the default material otherwise:
// colour = 0.2 x 0.2 + 1 x 0.2 + diffuse x max(0, n . l), per channel clamped to 1.
Rgb LitByLight1(Rgb diffuse, Vec3 normalEye, Vec3 positionEye)
{
    const Vec3 toLight = Normalized(Vec3{-10, 10, 30} - positionEye);
    const double lambert = std::max(0.0, Dot(Normalized(normalEye), toLight));
    return Clamp({Ambient + diffuse.R * lambert, Ambient + diffuse.G * lambert, Ambient + diffuse.B * lambert});
}

// Points on the 9.3 sphere turned away from light 1, where its red is not saturated; light 0
// (straight along the line of sight) would brighten exactly these.
TEST_F(SceneGeometry, SphereIsLitByLight1Alone)
{
    const QImage picture = RenderView(11, {0, 0, 0});
    int informative = 0;
    for (const Vec3 direction : {Vec3{0.8, -0.5, 0.35}, Vec3{0.6, -0.7, 0.4}, Vec3{0.9, -0.1, 0.45},
                                 Vec3{0.3, -0.9, 0.35}}) {
        const Vec3 normal = Normalized(direction);
        const Vec3 surface = 3.0 * normal;
        const Rgb expected = LitByLight1(Red, camera.ToEye(normal) - camera.ToEye({0, 0, 0}), camera.ToEye(surface));
        informative += expected.R < 0.9 ? 1 : 0;
        EXPECT_TRUE(PixelNear(picture, PixelContaining(camera.ToPicture(surface)), expected, 4.0));
    }
    EXPECT_EQ(informative, 4) << "every probe must lie where the red is not saturated";
}

// The cube's material is set for front and back: turned by 180 degrees, GLUT's first face (+z) is
// at the back and is drawn first, so its inside shows through the front face, lit as a back face.
TEST_F(SceneGeometry, CubeBackFacesUseTheSameMaterial)
{
    SelectMotion(state, 2);
    state.Angle = 180.0F;
    const QImage picture = RenderView(12, {10, 0, 0});
    const Vec3 front{1.2, 1.2, 2};
    const Vec3 back{1.2 * 32 / 28, 1.2 * 32 / 28, -2};  // on the same line of sight
    const Rgb frontLit = LitByLight1(Green, {0, 0, 1}, camera.ToEye(front));
    const Rgb backLit = LitByLight1(Green, {0, 0, 1}, camera.ToEye(back));  // two-sided: normal toward the eye
    EXPECT_TRUE(PixelNear(picture, PixelContaining(camera.ToPicture(front)),
                          Blend(frontLit, 0.5, Blend(backLit, 0.5, Background))));
}

// The title and caption texts as the examples state them, in Windows-1252 bytes.
struct TextLine
{
    double X, Y;
    const char* Text;
};

struct TextCase
{
    const char* Name;
    std::uint8_t Fall;
    int View;
    bool Perspective;
    std::vector<TextLine> Captions;
    TLanguage Language = TLanguage::German;
};

std::vector<TextCase> TextCases()
{
    const std::vector<TextLine> captions91 = {
        {-9, -9, "Beispiel 9.1: Rotes Dreieck=opak, blaues Dreieck=transparent"},
        {-7, -10, "Value1 gerade:     erst blaues, dann rotes Dreieck"},
        {-7, -10.8, "            ungerade: erst rotes, dann blaues Dreieck"}};
    const std::vector<TextLine> captions92 = {{-5, -9, "Beispiel 9.2: Transparente Dreiecke"},
                                              {-7, -10, "Value1: Blendingfaktor des linken roten Dreiecks"},
                                              {-7, -10.8, "Value2: Blendingfaktor des mittleren gr\xFCnen Dreiecks"},
                                              {-7, -11.6, "Value3: Blendingfaktor des rechten blauen Dreiecks"}};
    const std::vector<TextLine> captions93 = {{-7, -10, "Beispiel 9.3: Transparenter W\xFCrfel und opake Kugel"},
                                              {-7, -11, "Mit Value1 (0..20) kann die Transparenz des W\xFCrfels"},
                                              {-7, -11.8, "in Schritten von 0.05 gesteuert werden"}};
    const std::vector<TextLine> captions94 = {
        {-9, -8, "Beispiel 9.4: Transparenter W\xFCrfel mit einer opaken Kugel im Inneren"},
        {-7, -10, "Mit Value1 (0..20) kann die Transparenz des W\xFCrfels"},
        {-7, -10.8, "in Schritten von 0.05 gesteuert werden"}};
    // The English lines as the translation states them, at the German lines' places.
    const std::vector<TextLine> captions91English = {
        {-9, -9, "Example 9.1: red triangle=opaque, blue triangle=transparent"},
        {-7, -10, "Value1 even:   first the blue, then the red triangle"},
        {-7, -10.8, "              odd:   first the red, then the blue triangle"}};
    const std::vector<TextLine> captions94English = {
        {-9, -8, "Example 9.4: Transparent cube with an opaque sphere inside"},
        {-7, -10, "Value1 (0..20) sets the transparency of the cube"},
        {-7, -10.8, "in steps of 0.05"}};
    return {
        {"captions_91_english", 1, 0, true, captions91English, TLanguage::English},
        {"captions_94_english", 12, 3, true, captions94English, TLanguage::English},
        {"title", 0, 0, true, {}},
        {"title_front_right_top", 0, 3, true, {}},
        {"title_parallel_front_top", 0, 2, false, {}},
        {"captions_91", 1, 0, true, captions91},
        {"captions_92", 2, 1, true, captions92},
        {"captions_93", 11, 0, true, captions93},
        {"captions_94", 12, 3, true, captions94},
        {"captions_94_parallel", 12, 0, false, captions94},
    };
}

class SceneText : public SceneGeometry, public testing::WithParamInterface<TextCase>
{
protected:
    // The lines drawn alone in black on the background, under the same projection: the title in
    // the frame's camera at 20 pixels, the captions in the fixed text camera at 15 pixels.
    QImage RenderTextAlone(const std::vector<TextLine>& captions)
    {
        renderer->MakeCurrent();
        glClearColor(1.0F, 1.0F, 0.9F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4f(0, 0, 0, 1);
        GLTools::PrintText(renderer->Objects().FontBase20(), "Projekt MORVENTA", -4, 10);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(0, 0, 30, 0, 0, 0, 0, 1, 0);
        for (const TextLine& line : captions)
            GLTools::PrintText(renderer->Objects().FontBase15(), line.Text, line.X, line.Y);
        glPopMatrix();
        return renderer->ReadBack();
    }
};

// Around each text the frame holds exactly the pixels of the expected bytes drawn alone.
TEST_P(SceneText, IsTheStatedBytesAtTheStatedPlace)
{
    const TextCase& given = GetParam();
    InstallLanguage(given.Language);
    const QImage frame = RenderView(given.Fall, {0, 0, 0}, given.View, given.Perspective);
    InstallLanguage(TLanguage::German);
    const QImage alone = RenderTextAlone(given.Captions);
    // The title stands in the upper half and the captions in the lower one, apart from any body.
    std::vector<QRect> textBoxes = {DarkPixelBox(alone, {0, 0, Width, Height / 2})};
    if (!given.Captions.empty())
        textBoxes.push_back(DarkPixelBox(alone, {0, Height / 2, Width, Height / 2}));
    int differing = 0;
    QRect where;
    for (const QRect& box : textBoxes) {
        ASSERT_FALSE(box.isEmpty()) << given.Name;
        const QRect around = box.adjusted(-4, -4, 4, 4).intersected(frame.rect());
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (frame.pixel(x, y) != alone.pixel(x, y)) {
                    ++differing;
                    where = where.united(QRect(x, y, 1, 1));
                }
    }
    EXPECT_EQ(differing, 0) << given.Name << ": pixels differ from the expected text within x " << where.left()
                            << ".." << where.right() << ", y " << where.top() << ".." << where.bottom();
}

// The glyph lists against Qt's own rendering of the same face: the title's ink is as tall and as
// wide as "Projekt MORVENTA" in Arial at 20 pixels, the first caption's as the line at 15 pixels.
TEST_F(SceneGeometry, TextHasTheStatedCharacterHeights)
{
    struct Measure
    {
        int Pixels;
        const char* Text;
        QRect Region;
    };
    const QImage frame = RenderView(1, {0, 0, 0});
    for (const Measure& line : {Measure{20, "Projekt MORVENTA", {0, 0, Width, Height / 4}},
                                Measure{15, "Beispiel 9.1: Rotes Dreieck=opak, blaues Dreieck=transparent",
                                        {0, 0, Width, 0}}}) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(line.Pixels);
        font.setStyleStrategy(QFont::NoAntialias);
        const QRect expected = QFontMetrics(font).tightBoundingRect(QString::fromLatin1(line.Text));
        QRect region = line.Region;
        if (region.height() == 0) {
            // The caption's first line: from its raster position up by a line's height.
            const QPointF start = camera.ToPicture({-9, -9, 0});
            region = QRect(0, static_cast<int>(start.y()) - line.Pixels - 2, Width, line.Pixels + 6);
        }
        const QRect ink = DarkPixelBox(frame, region);
        EXPECT_NEAR(ink.height(), expected.height(), 1) << line.Text;
        // Hinting rounds each advance its own way: over a long line that adds up to 2 %; a font two
        // pixels off changes the width by more than 10 %.
        EXPECT_NEAR(ink.width(), expected.width(), std::max(3.0, 0.03 * expected.width())) << line.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SceneText, testing::ValuesIn(TextCases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

} // namespace
