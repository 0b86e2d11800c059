// The scene routine: the examples as steps of a frame, and the one executor that draws steps.
// The blend entry points of GL 1.4 and 2.0 are declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Scene.h"

#include "BlendModel.h"
#include "Choices.h"
#include "DrawSteps.h"
#include "FrameSteps.h"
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

// A zero axis means "no motion"; skipping it keeps the matrix unchanged on any GL.
void RotateScene(const TViewState& state)
{
    const TVector3& axis = state.RotAxis;
    if (axis.X != 0.0F || axis.Y != 0.0F || axis.Z != 0.0F)
        glRotatef(state.Angle, axis.X, axis.Y, axis.Z);
}

// Sets the step's transform on top of the camera GL holds, as the executor and the builder both do:
// the same calls, so that the builder's matrices are the drawn ones float for float.
void ApplyTransform(const TFrameStep& step, const TViewState& view)
{
    if (step.Camera == TStepCamera::Caption) {
        glLoadIdentity();
        gluLookAt(0, 0, 30, 0, 0, 0, 0, 1, 0);
    }
    if (step.Rotated)
        RotateScene(view);
    if (step.Offset)
        glTranslatef((*step.Offset)[0], (*step.Offset)[1], (*step.Offset)[2]);
}

// The step's modelview matrix, made by GL from the camera it holds now. Expects matrix mode
// GL_MODELVIEW; leaves the matrix as found.
void PlaceStep(TFrameStep& step, const TViewState& view)
{
    glPushMatrix();
    ApplyTransform(step, view);
    glGetFloatv(GL_MODELVIEW_MATRIX, step.Modelview.data());
    glPopMatrix();
}

// How far a point of the step's model coordinates lies from the eye: along the line of sight in a
// parallel projection, as the crow flies in a perspective one.
float EyeDistance(const std::array<GLfloat, 16>& m, const std::array<GLfloat, 3>& point, bool perspective)
{
    GLfloat eye[3];
    for (int row = 0; row < 3; ++row)
        eye[row] = m[row] * point[0] + m[4 + row] * point[1] + m[8 + row] * point[2] + m[12 + row];
    return perspective ? std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]) : -eye[2];
}

// The tables the steps' geometry points into, made once: a frame allocates none of it.
struct TShapes
{
    // The 9.1 and 9.2 triangles in the scene's plane z = 0.
    std::array<GLfloat, 6> Red91{-5, -5, 5, -5, -5, 4};
    std::array<GLfloat, 6> Blue91{5, 4, 0, -7, -7, 0};
    std::array<std::array<GLfloat, 6>, 3> Triangles92{{
        {-5, 5, 5, 0, -5, -5},
        {-5, 5, 5, 5, 0, -5},
        {5, 5, -5, 0, 5, -5},
    }};
    std::array<std::array<GLfloat, 12>, 3> Planes{};
    std::array<GLfloat, 18> Axes{0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 5};
    std::array<GLfloat, 24> AxesColours{1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    TShapes();
};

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

TShapes::TShapes()
{
    for (std::size_t k = 0; k < 3; ++k) {
        const TTiltedRectangle& rectangle = PlaneRectangles[k];
        const GLfloat xs[4] = {rectangle.Left, rectangle.Right, rectangle.Right, rectangle.Left};
        const GLfloat ys[4] = {rectangle.Bottom, rectangle.Bottom, rectangle.Top, rectangle.Top};
        for (int corner = 0; corner < 4; ++corner)
            PlaneCorner(rectangle, xs[corner], ys[corner], &Planes[k][3 * corner]);
    }
}

const TShapes& Shapes()
{
    static const TShapes shapes;
    return shapes;
}

// What a body step of that colour and alpha is, blended or not, under the set-up.
TFrameStep BodyStep(TDrawStep id, const GLfloat rgb[3], float alpha, bool blended, const TBlendSetup& blend)
{
    TFrameStep step;
    step.Step = id;
    step.Kind = TStepKind::Body;
    step.Colour = {rgb[0], rgb[1], rgb[2], alpha};
    step.Alpha = alpha;
    step.Blend = blended;
    step.Transparent = IsTransparentPart(blended, alpha);
    step.DepthWrite = !(step.Transparent && !blend.DepthWrite);
    return step;
}

// The builder's view of the frame: the steps so far, the view and the set-up.
struct TBuild
{
    TFrameSteps& Frame;
    void Add(TFrameStep step)
    {
        PlaceStep(step, Frame.View);
        Frame.Steps.push_back(std::move(step));
    }
};

TFrameStep FlatTriangle(TDrawStep id, const GLfloat rgb[3], const std::array<GLfloat, 6>& corners, float alpha,
                        const TBlendSetup& blend)
{
    TFrameStep step = BodyStep(id, rgb, alpha, true, blend);
    step.Rotated = true;
    step.Geometry = {GL_TRIANGLES, 2, corners, {}, {}, {}, 1, true};
    return step;
}

// The cube's faces, each a step of its own, in GLUT's drawing order.
void AddCubeFaces(TBuild& build, const TFrameStep& cube, const GLTools::TBodyMesh& mesh)
{
    for (GLsizei face = 0; face < mesh.Parts; ++face) {
        TFrameStep step = cube;
        step.Face = face + 1;
        step.Geometry = {mesh.PartMode, 3, mesh.Vertices, mesh.Normals, {},
                         std::span<const GLushort>(mesh.Indices).subspan(static_cast<std::size_t>(face) * mesh.IndicesPerPart,
                                                                           static_cast<std::size_t>(mesh.IndicesPerPart)),
                         1};
        GLfloat centre[3];
        GLTools::PartCentre(mesh, face, centre);
        step.Centre = {centre[0], centre[1], centre[2]};
        PlaceStep(step, build.Frame.View);
        GLfloat normal[3];
        GLTools::CubeFaceNormal(face, normal);
        step.Seen = SeenDirection(step.Modelview.data(), normal);
        build.Frame.Steps.push_back(std::move(step));
    }
}

TFrameStep SphereStep(const GLfloat colour[4], const GLTools::TBodyMesh& mesh, const TBlendSetup& blend)
{
    TFrameStep step = BodyStep(TDrawStep::Sphere, colour, colour[3], false, blend);
    step.Lighting = true;
    step.Light1 = true;
    step.Geometry = {mesh.PartMode, 3, mesh.Vertices, mesh.Normals, {}, mesh.Indices, mesh.Parts};
    return step;
}

// Three transparent rectangles that cut through each other, unlit, with the depth test on: drawn
// red, green, blue, a later one is hidden wherever an earlier one lies in front of it.
void AddPlanes(const TViewState& state, const TBlendSetup& blend, TBuild& build)
{
    const float alphas[3] = {AlphaFromValue(state.Value1), AlphaFromValue(state.Value2), AlphaFromValue(state.Value3)};
    for (std::size_t k = 0; k < 3; ++k) {
        const TTiltedRectangle& rectangle = PlaneRectangles[k];
        TFrameStep step = BodyStep(rectangle.Step, rectangle.Colour, alphas[k], true, blend);
        step.Rotated = true;
        step.Geometry = {GL_QUADS, 3, Shapes().Planes[k], {}, {}, {}, 1, true};
        GLfloat centre[3];
        PlaneCorner(rectangle, (rectangle.Left + rectangle.Right) / 2, (rectangle.Bottom + rectangle.Top) / 2, centre);
        step.Centre = {centre[0], centre[1], centre[2]};
        build.Add(std::move(step));
    }
}

// With the depth test off the later triangle lies on top: the parity of Value1 picks the order.
void Add91(const TViewState& state, const TBlendSetup& blend, TBuild& build)
{
    constexpr GLfloat red[3] = {1, 0, 0};
    constexpr GLfloat blue[3] = {0, 0, 1};
    TFrameStep redStep = FlatTriangle(TDrawStep::RedTriangle, red, Shapes().Red91, 1.0F, blend);
    TFrameStep blueStep = FlatTriangle(TDrawStep::BlueTriangle, blue, Shapes().Blue91, 0.5F, blend);
    for (TFrameStep* step : {&redStep, &blueStep})
        step->DepthTest = false;
    if ((state.Value1 & 1) != 0) {
        build.Add(std::move(redStep));
        build.Add(std::move(blueStep));
    } else {
        build.Add(std::move(blueStep));
        build.Add(std::move(redStep));
    }
}

// The depth test passes every fragment, so only the order red, green, blue decides.
void Add92(const TViewState& state, const TBlendSetup& blend, TBuild& build)
{
    constexpr GLfloat colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    constexpr TDrawStep ids[3] = {TDrawStep::RedTriangle, TDrawStep::GreenTriangle, TDrawStep::BlueTriangle};
    const float alphas[3] = {AlphaFromValue(state.Value1), AlphaFromValue(state.Value2), AlphaFromValue(state.Value3)};
    for (std::size_t k = 0; k < 3; ++k) {
        TFrameStep step = FlatTriangle(ids[k], colours[k], Shapes().Triangles92[k], alphas[k], blend);
        step.DepthFunction = GL_ALWAYS;
        build.Add(std::move(step));
    }
}

// The opaque sphere stays put and is drawn first; the unlit blended cube circles it, and the
// depth buffer hides the cube wherever it passes behind the sphere.
void Add93(const TViewState& state, const TBlendSetup& blend, TBuild& build)
{
    build.Add(SphereStep(SphereRed, Bodies().Sphere93, blend));
    CubeGreen[3] = AlphaFromValue(state.Value1);
    TFrameStep cube = BodyStep(TDrawStep::Cube, CubeGreen, CubeGreen[3], true, blend);
    cube.Rotated = true;
    cube.Offset = std::array<GLfloat, 3>{-7.0F, 0.0F, 0.0F};
    AddCubeFaces(build, cube, Bodies().Cube93);
}

// Sphere and lit cube turn together; a lit vertex takes its alpha from the diffuse material.
void Add94(const TViewState& state, const TBlendSetup& blend, TBuild& build)
{
    TFrameStep sphere = SphereStep(SphereBlue, Bodies().Sphere94, blend);
    sphere.Rotated = true;
    build.Add(std::move(sphere));
    CubeGreen[3] = AlphaFromValue(state.Value1);
    TFrameStep cube = BodyStep(TDrawStep::Cube, CubeGreen, CubeGreen[3], true, blend);
    cube.Rotated = true;
    cube.Lighting = true;
    cube.Light1 = true;
    AddCubeFaces(build, cube, Bodies().Cube94);
}

TFrameStep TextStep(TDrawStep id, TStepCamera camera, int fontHeight)
{
    TFrameStep step;
    step.Step = id;
    step.Kind = TStepKind::Text;
    step.Camera = camera;
    step.FontHeight = fontHeight;
    return step;
}

// Sorted: the opaque steps as drawn, then the transparent ones from back to front by their centres;
// steps in the scene's plane lie equally deep and keep their order.
void SortTransparentSteps(TFrameSteps& frame)
{
    const auto distance = [&frame](const TFrameStep& step) {
        return DrawStepRow(step.Step).InScenePlane ? 0.0F : EyeDistance(step.Modelview, step.Centre, frame.View.Perspective);
    };
    std::vector<TFrameStep> transparent;
    std::vector<TFrameStep> steps;
    for (TFrameStep& step : frame.Steps)
        (step.Transparent ? transparent : steps).push_back(std::move(step));
    std::vector<float> distances;
    std::vector<std::size_t> order(transparent.size());
    for (std::size_t k = 0; k < transparent.size(); ++k) {
        order[k] = k;
        distances.push_back(distance(transparent[k]));
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distances[a] > distances[b]; });
    for (const std::size_t k : order)
        steps.push_back(std::move(transparent[k]));
    frame.Steps = std::move(steps);
}

// The examples by the code that Fall holds: their captions, then their bodies, and which of
// Value1 to Value3 the bodies turn into an alpha.
struct TExample
{
    int Fall;
    std::span<const CaptionLine> Captions;
    std::span<const CaptionLine> SortedCaptions;  // where a sorted frame draws in another order
    void (*AddBodies)(const TViewState& state, const TBlendSetup& blend, TBuild& build);
    bool AlphaValues[3];
};

constexpr TExample Examples[] = {
    {ExampleCode("9.1"), Captions91, Captions91Sorted, Add91, {false, false, false}},
    {ExampleCode("9.2"), Captions92, {}, Add92, {true, true, true}},
    {ExampleCode("9.3"), Captions93, {}, Add93, {true, false, false}},
    {ExampleCode("9.4"), Captions94, {}, Add94, {true, false, false}},
    {ExampleCode("planes"), CaptionsPlanes, {}, AddPlanes, {true, true, true}},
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

// The steps of the title, the captions and the example's bodies, on top of the camera GL holds.
void AddSceneSteps(TFrameSteps& frame, bool text)
{
    TBuild build{frame};
    const TExample* example = FindExample(frame.View.Fall);
    if (text) {
        TFrameStep title = TextStep(TDrawStep::Title, TStepCamera::Frame, TitleFontHeight);
        title.Text.push_back({Title, -4, 10});
        build.Add(std::move(title));
        if (example != nullptr) {
            TFrameStep captions = TextStep(TDrawStep::Captions, TStepCamera::Caption, CaptionFontHeight);
            for (const CaptionLine& line : CaptionsFor(*example, frame.Blend))
                captions.Text.push_back({CaptionBytes(line), line.X, line.Y});
            build.Add(std::move(captions));
        }
    }
    if (example != nullptr)
        example->AddBodies(frame.View, frame.Blend, build);
    if (frame.Blend.Sorted)
        SortTransparentSteps(frame);
}

// The alpha as the 8-bit blend path holds it: premultiplied colours are multiplied by this value,
// and carry it, so that they blend to the straight colours' result within the rounding.
GLfloat HeldAlpha(float alpha)
{
    // The byte GL makes of the straight alpha (half to even: 0.3 holds 76, not 77).
    return static_cast<GLfloat>(UnormByte(alpha)) / 255.0F;
}

// The current colour of an unlit blended step: premultiplied by the held alpha where the set-up
// asks, here or, in linear light, by the frame's fragment program.
void StepColour(const std::array<GLfloat, 4>& colour, float alpha, const TBlendSetup& blend)
{
    if (blend.Premultiplied && !LinearColoursInUse()) {
        const GLfloat held = HeldAlpha(alpha);
        glColor4f(colour[0] * held, colour[1] * held, colour[2] * held, held);
    } else {
        glColor4f(colour[0], colour[1], colour[2], alpha);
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

// Gives the program in use the alpha to premultiply by; -1 for straight colours. Expects the
// linear-light program in use; leaves its uniform set.
void PremultiplyInLinearLight(float heldAlpha)
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUniform1f(glGetUniformLocation(static_cast<GLuint>(program), "heldAlpha"), heldAlpha);
}

// The current colour of an unlit step; a lit step takes its colour from the material, and geometry
// with colours of its own gives them.
void SetStepColour(const TFrameStep& step, const TBlendSetup& blend, TStepPass pass)
{
    if (step.Lighting || !step.Geometry.Colours.empty())
        return;
    if (step.Kind == TStepKind::Text)
        glColor4f(step.Colour[0], step.Colour[1], step.Colour[2], step.Colour[3]);
    else if (step.Blend && pass == TStepPass::AsSetUp)
        StepColour(step.Colour, step.Alpha, blend);
    else
        glColor4f(step.Colour[0], step.Colour[1], step.Colour[2], step.Alpha);
}

// The step's GL state: lighting and its light, depth test, and blending as the set-up says (in a
// method's pass none, and no depth test or writes, which the pass applies itself).
void SetStepState(const TFrameStep& step, const TBlendSetup& blend, TContextObjects& fonts, TStepPass pass)
{
    if (step.Kind == TStepKind::Axes) {
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(step.LineWidth);
    }
    if (step.Lighting) {
        glEnable(GL_LIGHTING);
        glDisable(step.Light1 ? GL_LIGHT0 : GL_LIGHT1);
        glEnable(step.Light1 ? GL_LIGHT1 : GL_LIGHT0);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, step.Colour.data());
    } else {
        glDisable(GL_LIGHTING);
    }
    if (step.DepthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(step.DepthFunction);
    if (pass == TStepPass::InPass) {
        // The opaque depth stays as the opaque steps left it; the method tests against it itself.
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
    } else if (step.Blend) {
        const TBlendFactors alphaFactors = blend.AlphaFactors();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(static_cast<GLenum>(blend.Colour.Source), static_cast<GLenum>(blend.Colour.Destination),
                            static_cast<GLenum>(alphaFactors.Source), static_cast<GLenum>(alphaFactors.Destination));
        glBlendEquationSeparate(static_cast<GLenum>(blend.Equation), static_cast<GLenum>(blend.EquationAlpha));
        glBlendColor(blend.Constant[0], blend.Constant[1], blend.Constant[2], blend.Constant[3]);
        glDepthMask(step.DepthWrite ? GL_TRUE : GL_FALSE);
        if (blend.Premultiplied && LinearColoursInUse())
            PremultiplyInLinearLight(HeldAlpha(step.Alpha));
        else if (blend.Premultiplied && step.Lighting)
            PremultiplyLitFragments(step.Alpha, fonts.WhiteTexture());
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (!step.Geometry.ColourInside)
        SetStepColour(step, blend, pass);
}

void EndStepState(const TFrameStep& step, const TBlendSetup& blend, TStepPass pass)
{
    if (pass == TStepPass::InPass || !step.Blend)
        return;
    glDepthMask(GL_TRUE);
    if (blend.Premultiplied && LinearColoursInUse())
        PremultiplyInLinearLight(-1.0F);
    if (blend.Premultiplied)
        glDisable(GL_TEXTURE_2D);
}

// A step's primitives; text needs the context's fonts, a body none.
void DrawPrimitives(const TFrameStep& step, TContextObjects* fonts, const TBlendSetup& blend, TStepPass pass)
{
    if (step.Kind == TStepKind::Text) {
        if (fonts == nullptr)
            return;
        const GLuint base = step.FontHeight == TitleFontHeight ? fonts->FontBase20() : fonts->FontBase15();
        for (const TTextLine& line : step.Text)
            GLTools::PrintText(base, line.Bytes.c_str(), line.X, line.Y);
        return;
    }
    const TStepGeometry& geometry = step.Geometry;
    const std::size_t size = geometry.VertexSize == 2 ? 2 : 3;
    const std::size_t count = geometry.Vertices.size() / size;
    const std::size_t total = geometry.Indices.empty() ? count : geometry.Indices.size();
    const std::size_t runs = static_cast<std::size_t>(std::max(geometry.Runs, 1));
    const std::size_t perRun = total / runs;
    const bool normals = !geometry.Normals.empty() && geometry.Normals.size() / 3 >= count;
    const bool colours = !geometry.Colours.empty() && geometry.Colours.size() / 4 >= count;
    for (std::size_t run = 0; run < runs; ++run) {
        glBegin(geometry.Mode);
        if (geometry.ColourInside)
            SetStepColour(step, blend, pass);
        for (std::size_t k = run * perRun; k < (run + 1) * perRun; ++k) {
            const std::size_t vertex = geometry.Indices.empty() ? k : geometry.Indices[k];
            if (vertex >= count)
                continue;
            if (colours)
                glColor4fv(&geometry.Colours[4 * vertex]);
            if (normals)
                glNormal3fv(&geometry.Normals[3 * vertex]);
            if (size == 2)
                glVertex2fv(&geometry.Vertices[2 * vertex]);
            else
                glVertex3fv(&geometry.Vertices[3 * vertex]);
        }
        glEnd();
    }
}

} // namespace

TFaceDirection SeenDirection(const float modelview[16], const float normal[3])
{
    // The inverse transpose is the cofactor matrix over the determinant; its columns are the cross
    // products of the matrix's columns, and only the determinant's sign matters for a direction.
    const auto column = [modelview](int c) {
        return std::array<double, 3>{modelview[4 * c], modelview[4 * c + 1], modelview[4 * c + 2]};
    };
    const auto cross = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const std::array<double, 3> columns[3] = {column(0), column(1), column(2)};
    const std::array<double, 3> cofactors[3] = {cross(columns[1], columns[2]), cross(columns[2], columns[0]),
                                                cross(columns[0], columns[1])};
    double determinant = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        determinant += columns[0][axis] * cofactors[0][axis];
    const double sign = determinant < 0.0 ? -1.0 : 1.0;
    float seen[3] = {0.0F, 0.0F, 0.0F};
    for (int axis = 0; axis < 3; ++axis) {
        double sum = 0.0;
        for (int c = 0; c < 3; ++c)
            sum += cofactors[c][axis] * normal[c];
        seen[axis] = static_cast<float>(sign * sum);
    }
    return NearestDirection(seen);
}

TFrameSteps BuildSceneSteps(const TViewState& state, bool text, const TBlendSetup& blend)
{
    TFrameSteps frame;
    frame.View = state;
    frame.Blend = blend;
    frame.OwnCamera = false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    frame.Width = viewport[2];
    frame.Height = viewport[3];
    glGetFloatv(GL_PROJECTION_MATRIX, frame.Projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, frame.CameraMatrix.data());
    AddSceneSteps(frame, text);
    return frame;
}

TFrameSteps BuildFrameSteps(const TViewState& state, const TFrameTarget& target, const TBlendSetup& blend)
{
    TFrameSteps frame;
    frame.View = state;
    frame.Blend = blend;
    frame.Width = target.Width;
    frame.Height = target.Height;
    frame.Scale = target.Scale;
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    LoadFrameProjection(frame);
    glGetFloatv(GL_PROJECTION_MATRIX, frame.Projection.data());
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LoadFrameCamera(frame);
    glGetFloatv(GL_MODELVIEW_MATRIX, frame.CameraMatrix.data());
    if (state.AxesOn) {
        TFrameStep axes;
        axes.Step = TDrawStep::Axes;
        axes.Kind = TStepKind::Axes;
        axes.Colour = {0.0F, 0.0F, 1.0F, 1.0F};
        axes.Geometry = {GL_LINES, 3, Shapes().Axes, {}, Shapes().AxesColours, {}, 1};
        axes.LineWidth = static_cast<GLfloat>(2.0 * target.Scale);
        PlaceStep(axes, frame.View);
        frame.Steps.push_back(std::move(axes));
    }
    AddSceneSteps(frame, target.Text);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    return frame;
}

void DrawStep(const TFrameStep& step, const TFrameSteps& frame, TContextObjects& fonts, TStepPass pass,
              const std::function<void()>& beforePrimitives)
{
    glPushMatrix();
    ApplyTransform(step, frame.View);
    SetStepState(step, frame.Blend, fonts, pass);
    if (beforePrimitives)
        beforePrimitives();
    DrawPrimitives(step, &fonts, frame.Blend, pass);
    EndStepState(step, frame.Blend, pass);
    glPopMatrix();
}

void DrawSceneSteps(const TFrameSteps& frame, TContextObjects& fonts, const TStepReplay& replay,
                    std::optional<std::size_t> count)
{
    // Every attribute group of OpenGL 1.1, the set the examples were written against.
    constexpr GLbitfield allAttributeBits = 0x000FFFFF;
    glPushAttrib(allAttributeBits);
    glColor4f(0.0F, 0.0F, 0.0F, 1.0F);
    const std::size_t drawn = std::min(count.value_or(frame.Steps.size()), frame.Steps.size());
    const auto draw = [&](std::size_t index, TStepPass pass) {
        const TFrameStep& step = frame.Steps[index];
        if (replay)
            DrawStep(step, frame, fonts, pass, [&] { replay(index, step); });
        else
            DrawStep(step, frame, fonts, pass);
    };
    const bool bodies = std::any_of(frame.Steps.begin(), frame.Steps.begin() + static_cast<std::ptrdiff_t>(drawn),
                                    [](const TFrameStep& step) { return step.Kind == TStepKind::Body; });
    if (!replay && bodies && frame.Blend.Oit.InPasses() && BlendsAsTheExamples(frame.Blend) &&
        OitProgramsReady(fonts, frame.Blend.Oit.Method)) {
        // The text, then the opaque bodies as listed, then the transparent ones in the method's
        // passes, each with the attributes of the scene's start.
        std::vector<const TFrameStep*> transparent;
        for (std::size_t index = 0; index < drawn; ++index)
            if (frame.Steps[index].Kind == TStepKind::Text)
                draw(index, TStepPass::AsSetUp);
        glPushAttrib(allAttributeBits);
        for (std::size_t index = 0; index < drawn; ++index) {
            const TFrameStep& step = frame.Steps[index];
            if (step.Kind == TStepKind::Body && !step.Transparent)
                draw(index, TStepPass::AsSetUp);
            else if (step.Kind == TStepKind::Body)
                transparent.push_back(&step);
        }
        glPopAttrib();
        DrawTransparentInPasses(frame.Blend.Oit, fonts, transparent,
                                [&](const TFrameStep& step) { DrawStep(step, frame, fonts, TStepPass::InPass); });
    } else {
        for (std::size_t index = 0; index < drawn; ++index)
            if (frame.Steps[index].Kind != TStepKind::Axes)
                draw(index, TStepPass::AsSetUp);
    }
    glPopAttrib();
}

TStepGlState StepGlState(const TFrameStep& step, const TBlendSetup& blend)
{
    TStepGlState state;
    state.DepthTest = step.DepthTest;
    state.DepthFunction = static_cast<int>(step.DepthFunction);
    state.DepthWrite = !step.Blend || step.DepthWrite;
    state.Blend = step.Blend;
    state.Srgb = blend.Srgb;
    if (step.Blend) {
        state.Source = blend.Colour.Source;
        state.Destination = blend.Colour.Destination;
        state.SourceAlpha = blend.AlphaFactors().Source;
        state.DestinationAlpha = blend.AlphaFactors().Destination;
        state.Equation = blend.Equation;
        state.EquationAlpha = blend.EquationAlpha;
    }
    return state;
}

TAnnouncedStep Announced(const TFrameStep& step)
{
    return {step.Step, step.Alpha, step.Blend, step.Face, step.Seen};
}

std::vector<TAnnouncedStep> Announced(const TFrameSteps& frame)
{
    std::vector<TAnnouncedStep> steps;
    for (const TFrameStep& step : frame.Steps)
        steps.push_back(Announced(step));
    return steps;
}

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

namespace {
// One triangle's primitive with its colour and nothing else.
void DrawPrimitivesOf(const TFrameStep& step)
{
    DrawPrimitives(step, nullptr, {}, TStepPass::InPass);
}
} // namespace

void DrawRedTriangle()
{
    constexpr GLfloat red[3] = {1, 0, 0};
    DrawPrimitivesOf(FlatTriangle(TDrawStep::RedTriangle, red, Shapes().Red91, 1.0F, {}));
}

void DrawBlueTriangle()
{
    constexpr GLfloat blue[3] = {0, 0, 1};
    DrawPrimitivesOf(FlatTriangle(TDrawStep::BlueTriangle, blue, Shapes().Blue91, 0.5F, {}));
}

void DrawScene(const TViewState& state, TContextObjects& fonts, bool text, const TBlendSetup& blend)
{
    DrawSceneSteps(BuildSceneSteps(state, text, blend), fonts);
}

bool LinearColoursInUse()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program != 0;
}
