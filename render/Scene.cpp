// The scene routine with the four transparency examples.
// The blend entry points of GL 1.4 and 2.0 are declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Scene.h"

#include "BlendModel.h"
#include "Choices.h"
#include "DrawSteps.h"
#include "Frame.h"
#include "GLBodies.h"
#include "GLTools.h"
#include "Language.h"

#include <QtGlobal>

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

GLfloat SphereRed[4] = {1.0F, 0.0F, 0.0F, 1.0F};
GLfloat SphereBlue[4] = {0.0F, 0.0F, 1.0F, 1.0F};
GLfloat CubeGreen[4] = {0.0F, 1.0F, 0.0F, 1.0F};

namespace {

// Which parts a call of an example's drawing issues: all of them, as the frame draws them, or, for
// an order-independent method, the opaque ones first and then, in the method's passes, the
// transparent ones.
enum class TPartsDrawn { All, Opaque, Transparent };
TPartsDrawn partsDrawn = TPartsDrawn::All;

bool Draws(bool transparent)
{
    return partsDrawn == TPartsDrawn::All || (partsDrawn == TPartsDrawn::Transparent) == transparent;
}

// The bodies of 9.3 and 9.4 as GLUT's solids with 100 slices and stacks draw them, built on first
// use so that no frame allocates.
struct TBodies
{
    GLTools::TBodyMesh Sphere93 = GLTools::MakeSphereMesh(3.0F, 100, 100);
    GLTools::TBodyMesh Cube93 = GLTools::MakeCubeMesh(6.0F);
    GLTools::TBodyMesh Sphere94 = GLTools::MakeSphereMesh(0.5F, 100, 100);
    GLTools::TBodyMesh Cube94 = GLTools::MakeCubeMesh(4.0F);
};

const TBodies& Bodies()
{
    static const TBodies bodies;
    return bodies;
}

// The title is the program's name in every language; the glyph lists hold Windows-1252 bytes.
constexpr const char* Title = "Projekt MORVENTA";

// The caption lines in German (UTF-8), the source of their translations in the context "Scene".
struct CaptionLine
{
    double X;
    double Y;
    const char* Text;
};

constexpr CaptionLine Captions91[] = {
    {-9, -9, QT_TRANSLATE_NOOP("Scene", "Beispiel 9.1: Rotes Dreieck=opak, blaues Dreieck=transparent")},
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Value1 gerade:     erst blaues, dann rotes Dreieck")},
    {-7, -10.8, QT_TRANSLATE_NOOP("Scene", "            ungerade: erst rotes, dann blaues Dreieck")},
};
// Sorted, the opaque red triangle comes first whatever the parity: the caption says so.
constexpr CaptionLine Captions91Sorted[] = {
    Captions91[0],
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Sortiert: erst das Opake, dann das Transparente, also")},
    {-7, -10.8, QT_TRANSLATE_NOOP("Scene", "Value1 gerade und ungerade: erst rotes, dann blaues Dreieck")},
};
constexpr CaptionLine Captions92[] = {
    {-5, -9, QT_TRANSLATE_NOOP("Scene", "Beispiel 9.2: Transparente Dreiecke")},
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Value1: Blendingfaktor des linken roten Dreiecks")},
    {-7, -10.8, QT_TRANSLATE_NOOP("Scene", "Value2: Blendingfaktor des mittleren gr\u00fcnen Dreiecks")},
    {-7, -11.6, QT_TRANSLATE_NOOP("Scene", "Value3: Blendingfaktor des rechten blauen Dreiecks")},
};
constexpr CaptionLine Captions93[] = {
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Beispiel 9.3: Transparenter W\u00fcrfel und opake Kugel")},
    {-7, -11, QT_TRANSLATE_NOOP("Scene", "Mit Value1 (0..20) kann die Transparenz des W\u00fcrfels")},
    {-7, -11.8, QT_TRANSLATE_NOOP("Scene", "in Schritten von 0.05 gesteuert werden")},
};
constexpr CaptionLine CaptionsPlanes[] = {
    {-9, -9, QT_TRANSLATE_NOOP("Scene", "Drei Ebenen: transparente Rechtecke, die sich schneiden")},
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Jedes liegt an einer Stelle vorn, an einer anderen hinten:")},
    {-7, -10.8, QT_TRANSLATE_NOOP("Scene", "keine Reihenfolge der Rechtecke ist richtig")},
    {-7, -11.6, QT_TRANSLATE_NOOP("Scene", "Value1..Value3: Alpha von Rot, Gr\u00fcn, Blau (mal 0.05)")},
};
constexpr CaptionLine Captions94[] = {
    {-9, -8, QT_TRANSLATE_NOOP("Scene", "Beispiel 9.4: Transparenter W\u00fcrfel mit einer opaken Kugel im Inneren")},
    {-7, -10, QT_TRANSLATE_NOOP("Scene", "Mit Value1 (0..20) kann die Transparenz des W\u00fcrfels")},
    {-7, -10.8, QT_TRANSLATE_NOOP("Scene", "in Schritten von 0.05 gesteuert werden")},
};

// A caption line in the current language as glyph-list bytes, translated once per language and
// kept, so that a frame neither translates nor allocates. The build refuses a translation outside
// Windows-1252; the German line stands in should one get through.
const std::string& CaptionBytes(const CaptionLine& line)
{
    static std::map<const char*, std::string> bytes;
    static int generation = -1;
    if (generation != LanguageGeneration()) {
        bytes.clear();
        generation = LanguageGeneration();
    }
    auto found = bytes.find(line.Text);
    if (found == bytes.end()) {
        const auto translated = GLTools::Windows1252Bytes(Translated("Scene", line.Text).toStdU32String());
        const auto german = GLTools::Windows1252Bytes(QString::fromUtf8(line.Text).toStdU32String());
        found = bytes.emplace(line.Text, translated ? *translated : german.value_or(std::string())).first;
    }
    return found->second;
}

// Captions stand in a fixed text camera, so neither the viewpoint nor the rotation moves them;
// the frame's projection still applies. Leaves the modelview matrix as found.
void DrawCaptions(std::span<const CaptionLine> lines, const TFontBases& fonts)
{
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 30, 0, 0, 0, 0, 1, 0);
    for (const CaptionLine& line : lines)
        GLTools::PrintText(fonts.FontBase15, CaptionBytes(line).c_str(), line.X, line.Y);
    glPopMatrix();
}

// The frame's projection as it is unmagnified, over the magnified one, for the texts; the
// viewport is the frame's whole drawable.
void PushUnmagnifiedProjection(bool perspective)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    LoadProjection(perspective, viewport[2], viewport[3], 1.0);
    glMatrixMode(GL_MODELVIEW);
}

void PopProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// A zero axis means "no motion"; skipping it keeps the matrix unchanged on any GL.
void RotateScene(const TViewState& state)
{
    const TVector3& axis = state.RotAxis;
    if (axis.X != 0.0F || axis.Y != 0.0F || axis.Z != 0.0F)
        glRotatef(state.Angle, axis.X, axis.Y, axis.Z);
}

// The alpha as the 8-bit blend path holds it: premultiplied colours are multiplied by this value,
// and carry it, so that they blend to the straight colours' result within the rounding.
GLfloat HeldAlpha(float alpha)
{
    // The byte GL makes of the straight alpha (half to even: 0.3 holds 76, not 77).
    return static_cast<GLfloat>(UnormByte(alpha)) / 255.0F;
}

// The current colour of an unlit step: premultiplied by the held alpha where the set-up asks, here
// or, in linear light, by the frame's fragment program.
void StepColour(const GLfloat rgb[3], float alpha, const TBlendSetup& blend)
{
    if (blend.Premultiplied && !LinearColoursInUse()) {
        const GLfloat held = HeldAlpha(alpha);
        glColor4f(rgb[0] * held, rgb[1] * held, rgb[2] * held, held);
    } else {
        glColor4f(rgb[0], rgb[1], rgb[2], alpha);
    }
}

// A lit step's colour comes out of lighting, which clamps: premultiplying its material would scale
// what the clamp then cuts. Texture unit 0 multiplies each fragment's lit colour by the held alpha
// instead, and gives that alpha. The context's white texel keeps the unit complete whatever the
// coordinates. Expects texture unit 0 active; leaves its binding, environment and GL_TEXTURE_2D
// changed, for the attribute stack to restore.
void PremultiplyLitFragments(float alpha, GLuint whiteTexture)
{
    const GLfloat constant[4] = {0.0F, 0.0F, 0.0F, HeldAlpha(alpha)};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
}

// The fragment program: colours decoded from sRGB values to linear light, and multiplied by the
// held alpha where it is 0 or more. GLSL 1.20 of the compatibility profile, so that gl_Color is the
// fixed-function colour after lighting, two-sided selection included.
constexpr const char* LinearColoursSource = R"(#version 120
uniform float heldAlpha;
vec3 linear(vec3 stored)
{
    vec3 c = clamp(stored, 0.0, 1.0);
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
}
void main()
{
    vec3 colour = linear(gl_Color.rgb);
    gl_FragColor = heldAlpha >= 0.0 ? vec4(colour * heldAlpha, heldAlpha) : vec4(colour, gl_Color.a);
}
)";

// Gives the program in use the alpha to premultiply by; -1 for straight colours. Expects the
// linear-light program in use; leaves its uniform set.
void PremultiplyInLinearLight(float heldAlpha)
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUniform1f(glGetUniformLocation(static_cast<GLuint>(program), "heldAlpha"), heldAlpha);
}

// Sets the set-up's blending for a step of that alpha and announces it: factors, equations,
// constant colour, depth writes (the set-up's for a transparent step, on for an opaque one) and,
// for a lit step, premultiplication. EndBlendedStep turns depth writes on and premultiplication off.
void BeginBlendedStep(const TBlendSetup& blend, TDrawStep step, float alpha, GLuint whiteTexture = 0)
{
    if (InTransparentPass()) {
        BeginTransparentStep(DrawStepRow(step).InScenePlane);
        AnnounceStep(step, alpha);
        return;
    }
    const TBlendFactors alphaFactors = blend.AlphaFactors();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(static_cast<GLenum>(blend.Colour.Source), static_cast<GLenum>(blend.Colour.Destination),
                        static_cast<GLenum>(alphaFactors.Source), static_cast<GLenum>(alphaFactors.Destination));
    glBlendEquationSeparate(static_cast<GLenum>(blend.Equation), static_cast<GLenum>(blend.EquationAlpha));
    glBlendColor(blend.Constant[0], blend.Constant[1], blend.Constant[2], blend.Constant[3]);
    glDepthMask(IsTransparentPart(true, alpha) && !blend.DepthWrite ? GL_FALSE : GL_TRUE);
    if (blend.Premultiplied && LinearColoursInUse())
        PremultiplyInLinearLight(HeldAlpha(alpha));
    else if (blend.Premultiplied && glIsEnabled(GL_LIGHTING))
        PremultiplyLitFragments(alpha, whiteTexture);
    AnnounceStep(step, alpha);
}

void EndBlendedStep(const TBlendSetup& blend)
{
    if (InTransparentPass())
        return;
    glDepthMask(GL_TRUE);
    if (blend.Premultiplied && LinearColoursInUse())
        PremultiplyInLinearLight(-1.0F);
    if (blend.Premultiplied)
        glDisable(GL_TEXTURE_2D);
}

// How far a point of the current model coordinates lies from the eye: along the line of sight in
// a parallel projection, as the crow flies in a perspective one.
float EyeDistance(const GLfloat point[3], bool perspective)
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    GLfloat eye[3];
    for (int row = 0; row < 3; ++row)
        eye[row] = m[row] * point[0] + m[4 + row] * point[1] + m[8 + row] * point[2] + m[12 + row];
    return perspective ? std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]) : -eye[2];
}

// A flat triangle of 9.1 or 9.2: its step, colour and corners.
struct TFlatTriangle
{
    TDrawStep Step;
    GLfloat Colour[3];
    GLfloat Corners[3][2];
};

constexpr TFlatTriangle RedTriangle91{TDrawStep::RedTriangle, {1, 0, 0}, {{-5, -5}, {5, -5}, {-5, 4}}};
constexpr TFlatTriangle BlueTriangle91{TDrawStep::BlueTriangle, {0, 0, 1}, {{5, 4}, {0, -7}, {-7, 0}}};
constexpr TFlatTriangle Triangles92[] = {
    {TDrawStep::RedTriangle, {1, 0, 0}, {{-5, 5}, {5, 0}, {-5, -5}}},
    {TDrawStep::GreenTriangle, {0, 1, 0}, {{-5, 5}, {5, 5}, {0, -5}}},
    {TDrawStep::BlueTriangle, {0, 0, 1}, {{5, 5}, {-5, 0}, {5, -5}}},
};

// One GL_TRIANGLES primitive with the triangle's colour and that alpha, and nothing else.
void DrawFlatTriangle(const TFlatTriangle& triangle, float alpha, const TBlendSetup& blend = {})
{
    glBegin(GL_TRIANGLES);
    StepColour(triangle.Colour, alpha, blend);
    for (const auto& corner : triangle.Corners)
        glVertex2f(corner[0], corner[1]);
    glEnd();
}

// Draws blended triangles, each with its alpha: in the given order, or sorted as the set-up asks.
// All of them lie in the scene's plane, equally deep from any view: sorted, the opaque ones come
// first and the transparent ones after them, each in the given order.
void DrawFlatTriangles(std::span<const TFlatTriangle* const> triangles, std::span<const float> alphas,
                       const TBlendSetup& blend)
{
    std::array<int, 3> order{0, 1, 2};
    const int count = static_cast<int>(triangles.size());
    if (blend.Sorted)
        std::stable_partition(order.begin(), order.begin() + count,
                              [&](int k) { return !IsTransparentPart(true, alphas[k]); });
    for (int k = 0; k < count; ++k) {
        const int at = order[k];
        if (!Draws(IsTransparentPart(true, alphas[at])))
            continue;
        BeginBlendedStep(blend, triangles[at]->Step, alphas[at]);
        DrawFlatTriangle(*triangles[at], alphas[at], blend);
        EndBlendedStep(blend);
    }
}

// The cube's faces, drawn in GLUT's order, or from back to front by their centres when the set-up
// sorts a transparent cube.
void DrawCube(const GLTools::TBodyMesh& cube, const TBlendSetup& blend, float alpha, bool perspective)
{
    if (!blend.Sorted || !IsTransparentPart(true, alpha)) {
        GLTools::DrawBodyMesh(cube);
        return;
    }
    std::array<GLsizei, 6> order{0, 1, 2, 3, 4, 5};
    std::array<float, 6> distance{};
    for (GLsizei face = 0; face < cube.Parts && face < 6; ++face) {
        GLfloat centre[3];
        GLTools::PartCentre(cube, face, centre);
        distance[face] = EyeDistance(centre, perspective);
    }
    std::stable_sort(order.begin(), order.end(), [&](GLsizei a, GLsizei b) { return distance[a] > distance[b]; });
    GLTools::DrawBodyMeshParts(cube, order.data(), static_cast<GLsizei>(order.size()));
}

// A rectangle of the planes example: its step, colour, where it lies seen from the front, and the
// plane it is tilted into, z = Slope.x * (x - Crossing.x) + Slope.y * (y - Crossing.y).
struct TTiltedRectangle
{
    TDrawStep Step;
    GLfloat Colour[3];
    GLfloat Left, Right, Bottom, Top;
    GLfloat Slope[2];
};

// The three planes rise toward 90, 210 and 330 degrees with slope 0.5 and meet in one point,
// off the centre so that no pixel centre of the unturned view lies on it: around it each of the
// six orders of the rectangles holds somewhere, so no order of whole rectangles is right.
constexpr GLfloat PlanesCrossing[2] = {0.7F, 0.4F};
constexpr TTiltedRectangle PlaneRectangles[] = {
    {TDrawStep::RedPlane, {1, 0, 0}, -6, 2, -3, 5, {0.0F, 0.5F}},
    {TDrawStep::GreenPlane, {0, 1, 0}, -2, 6, -3, 5, {-0.4330127F, -0.25F}},
    {TDrawStep::BluePlane, {0, 0, 1}, -4, 4, -6, 2, {0.4330127F, -0.25F}},
};

void PlaneCorner(const TTiltedRectangle& rectangle, GLfloat x, GLfloat y, GLfloat corner[3])
{
    corner[0] = x;
    corner[1] = y;
    corner[2] = rectangle.Slope[0] * (x - PlanesCrossing[0]) + rectangle.Slope[1] * (y - PlanesCrossing[1]);
}

// One GL_QUADS primitive with the rectangle's colour and that alpha.
void DrawTiltedRectangle(const TTiltedRectangle& rectangle, float alpha, const TBlendSetup& blend)
{
    const GLfloat xs[4] = {rectangle.Left, rectangle.Right, rectangle.Right, rectangle.Left};
    const GLfloat ys[4] = {rectangle.Bottom, rectangle.Bottom, rectangle.Top, rectangle.Top};
    glBegin(GL_QUADS);
    StepColour(rectangle.Colour, alpha, blend);
    for (int k = 0; k < 4; ++k) {
        GLfloat corner[3];
        PlaneCorner(rectangle, xs[k], ys[k], corner);
        glVertex3fv(corner);
    }
    glEnd();
}

// Three transparent rectangles that cut through each other, unlit, with the depth test on: drawn
// red, green, blue, a later one is hidden wherever an earlier one lies in front of it. Sorted,
// whole rectangles go from back to front by their centres, which is still wrong somewhere.
void DrawExamplePlanes(const TViewState& state, const TBlendSetup& blend, const TFontBases& /*context*/)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glPushMatrix();
    RotateScene(state);
    const float alphas[3] = {AlphaFromValue(state.Value1), AlphaFromValue(state.Value2), AlphaFromValue(state.Value3)};
    std::array<int, 3> order{0, 1, 2};
    if (blend.Sorted) {
        std::array<float, 3> distance{};
        for (int k = 0; k < 3; ++k) {
            const TTiltedRectangle& rectangle = PlaneRectangles[k];
            GLfloat centre[3];
            PlaneCorner(rectangle, (rectangle.Left + rectangle.Right) / 2, (rectangle.Bottom + rectangle.Top) / 2, centre);
            distance[k] = EyeDistance(centre, state.Perspective);
        }
        // Opaque ones first as drawn, then the transparent ones from back to front.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const bool opaqueA = !IsTransparentPart(true, alphas[a]);
            const bool opaqueB = !IsTransparentPart(true, alphas[b]);
            if (opaqueA != opaqueB)
                return opaqueA;
            return !opaqueA && distance[a] > distance[b];
        });
    }
    for (int at : order) {
        if (!Draws(IsTransparentPart(true, alphas[at])))
            continue;
        BeginBlendedStep(blend, PlaneRectangles[at].Step, alphas[at]);
        DrawTiltedRectangle(PlaneRectangles[at], alphas[at], blend);
        EndBlendedStep(blend);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
}

// With the depth test off the later triangle lies on top: the parity of Value1 picks the order.
void DrawExample91(const TViewState& state, const TBlendSetup& blend, const TFontBases& /*context*/)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    RotateScene(state);
    const TFlatTriangle* const odd[] = {&RedTriangle91, &BlueTriangle91};
    const TFlatTriangle* const even[] = {&BlueTriangle91, &RedTriangle91};
    const float oddAlphas[] = {1.0F, 0.5F};
    const float evenAlphas[] = {0.5F, 1.0F};
    if ((state.Value1 & 1) != 0)
        DrawFlatTriangles(odd, oddAlphas, blend);
    else
        DrawFlatTriangles(even, evenAlphas, blend);
    glPopMatrix();
}

// The depth test passes every fragment, so only the order red, green, blue decides.
void DrawExample92(const TViewState& state, const TBlendSetup& blend, const TFontBases& /*context*/)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glPushMatrix();
    RotateScene(state);
    const TFlatTriangle* const triangles[] = {&Triangles92[0], &Triangles92[1], &Triangles92[2]};
    const float alphas[] = {AlphaFromValue(state.Value1), AlphaFromValue(state.Value2), AlphaFromValue(state.Value3)};
    DrawFlatTriangles(triangles, alphas, blend);
    glDisable(GL_BLEND);
    glPopMatrix();
}

// The opaque sphere stays put and is drawn first; the unlit blended cube circles it, and the
// depth buffer hides the cube wherever it passes behind the sphere.
void DrawExample93(const TViewState& state, const TBlendSetup& blend, const TFontBases& /*context*/)
{
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glPushMatrix();
    if (Draws(false)) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, SphereRed);
        AnnounceStep(TDrawStep::Sphere, SphereRed[3]);
        GLTools::DrawBodyMesh(Bodies().Sphere93);
    }
    glPopMatrix();
    RotateScene(state);
    glPushMatrix();
    glTranslatef(-7.0F, 0.0F, 0.0F);
    CubeGreen[3] = AlphaFromValue(state.Value1);
    StepColour(CubeGreen, CubeGreen[3], blend);
    glDisable(GL_LIGHTING);
    if (Draws(IsTransparentPart(true, CubeGreen[3]))) {
        BeginBlendedStep(blend, TDrawStep::Cube, CubeGreen[3]);
        DrawCube(Bodies().Cube93, blend, CubeGreen[3], state.Perspective);
        EndBlendedStep(blend);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopMatrix();
}

// Sphere and lit cube turn together; a lit vertex takes its alpha from the diffuse material.
void DrawExample94(const TViewState& state, const TBlendSetup& blend, const TFontBases& context)
{
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glPushMatrix();
    RotateScene(state);
    glPushMatrix();
    if (Draws(false)) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, SphereBlue);
        AnnounceStep(TDrawStep::Sphere, SphereBlue[3]);
        GLTools::DrawBodyMesh(Bodies().Sphere94);
    }
    CubeGreen[3] = AlphaFromValue(state.Value1);
    if (Draws(IsTransparentPart(true, CubeGreen[3]))) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, CubeGreen);
        BeginBlendedStep(blend, TDrawStep::Cube, CubeGreen[3], context.WhiteTexture);
        DrawCube(Bodies().Cube94, blend, CubeGreen[3], state.Perspective);
        EndBlendedStep(blend);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopMatrix();
}

// The examples by the code that Fall holds: their captions, then their bodies, and which of
// Value1 to Value3 the bodies turn into an alpha.
struct TExample
{
    int Fall;
    std::span<const CaptionLine> Captions;
    std::span<const CaptionLine> SortedCaptions;  // where a sorted frame draws in another order
    void (*DrawBodies)(const TViewState& state, const TBlendSetup& blend, const TFontBases& context);
    bool AlphaValues[3];
};

constexpr TExample Examples[] = {
    {ExampleCode("9.1"), Captions91, Captions91Sorted, DrawExample91, {false, false, false}},
    {ExampleCode("9.2"), Captions92, {}, DrawExample92, {true, true, true}},
    {ExampleCode("9.3"), Captions93, {}, DrawExample93, {true, false, false}},
    {ExampleCode("9.4"), Captions94, {}, DrawExample94, {true, false, false}},
    {ExampleCode("planes"), CaptionsPlanes, {}, DrawExamplePlanes, {true, true, true}},
};

const TExample* FindExample(int fall)
{
    for (const TExample& example : Examples)
        if (example.Fall == fall)
            return &example;
    return nullptr;
}

// The caption lines that name the order the set-up draws in.
std::span<const CaptionLine> CaptionsFor(const TExample& example, const TBlendSetup& blend)
{
    return blend.Sorted && !example.SortedCaptions.empty() ? example.SortedCaptions : example.Captions;
}

} // namespace

bool ValueIsAlpha(int fall, int valueNumber)
{
    const TExample* example = FindExample(fall);
    return example != nullptr && valueNumber >= 1 && valueNumber <= 3 && example->AlphaValues[valueNumber - 1];
}

std::string SceneWords(int fall, const TBlendSetup& blend)
{
    const TExample* example = FindExample(fall);
    if (example == nullptr)
        return Title;
    std::string words;
    for (const CaptionLine& line : CaptionsFor(*example, blend)) {
        if (!words.empty())
            words += ' ';
        words += CaptionBytes(line);
    }
    return words;
}

void DrawRedTriangle()
{
    DrawFlatTriangle(RedTriangle91, 1.0F);
}

void DrawBlueTriangle()
{
    DrawFlatTriangle(BlueTriangle91, 0.5F);
}

void DrawScene(const TViewState& state, const TFontBases& fonts, bool text, const TBlendSetup& blend)
{
    // Every attribute group of OpenGL 1.1, the set the examples were written against.
    constexpr GLbitfield allAttributeBits = 0x000FFFFF;
    glPushAttrib(allAttributeBits);
    glColor4f(0.0F, 0.0F, 0.0F, 1.0F);
    const TExample* example = FindExample(state.Fall);
    if (text) {
        // A magnification narrows the bodies' projection only: the texts stand where they stand.
        const bool magnified = state.Magnification != 1.0;
        if (magnified)
            PushUnmagnifiedProjection(state.Perspective);
        AnnounceStep(TDrawStep::Title, 1.0F);
        GLTools::PrintText(fonts.FontBase20, Title, -4, 10);
        if (example != nullptr) {
            AnnounceStep(TDrawStep::Captions, 1.0F);
            DrawCaptions(CaptionsFor(*example, blend), fonts);
        }
        if (magnified)
            PopProjection();
    }
    if (example != nullptr && blend.Oit.InPasses() && BlendsAsTheExamples(blend) &&
        OitProgramsReady(fonts.Oit)) {
        // The opaque parts as the example draws them, then the transparent ones in the method's
        // passes, each call with the attributes of the example's start.
        partsDrawn = TPartsDrawn::Opaque;
        glPushAttrib(allAttributeBits);
        example->DrawBodies(state, blend, fonts);
        glPopAttrib();
        partsDrawn = TPartsDrawn::Transparent;
        DrawTransparentInPasses(blend.Oit, fonts.Oit, [&] { example->DrawBodies(state, blend, fonts); });
        partsDrawn = TPartsDrawn::All;
    } else if (example != nullptr) {
        example->DrawBodies(state, blend, fonts);
    }
    glPopAttrib();
}

GLuint MakeLinearColoursProgram()
{
    return GLTools::MakeFragmentProgram(LinearColoursSource);
}

bool LinearColoursInUse()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program != 0;
}
