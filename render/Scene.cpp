// The scene routine with the four transparency examples.
#include "Scene.h"

#include "Choices.h"
#include "DrawSteps.h"
#include "GLBodies.h"
#include "GLTools.h"
#include "Language.h"

#include <QtGlobal>

#include <GL/glu.h>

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

// A zero axis means "no motion"; skipping it keeps the matrix unchanged on any GL.
void RotateScene(const TViewState& state)
{
    const TVector3& axis = state.RotAxis;
    if (axis.X != 0.0F || axis.Y != 0.0F || axis.Z != 0.0F)
        glRotatef(state.Angle, axis.X, axis.Y, axis.Z);
}

// With the depth test off the later triangle lies on top: the parity of Value1 picks the order.
void DrawExample91(const TViewState& state)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    RotateScene(state);
    const auto red = [] {
        AnnounceStep(TDrawStep::RedTriangle, 1.0F);
        DrawRedTriangle();
    };
    const auto blue = [] {
        AnnounceStep(TDrawStep::BlueTriangle, 0.5F);
        DrawBlueTriangle();
    };
    if ((state.Value1 & 1) != 0) {
        red();
        blue();
    } else {
        blue();
        red();
    }
    glPopMatrix();
}

// The depth test passes every fragment, so only the fixed order red, green, blue decides.
void DrawExample92(const TViewState& state)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    RotateScene(state);
    // One primitive each, in order, so that a draw observer can tell them apart.
    AnnounceStep(TDrawStep::RedTriangle, AlphaFromValue(state.Value1));
    glBegin(GL_TRIANGLES);
    glColor4f(1.0F, 0.0F, 0.0F, AlphaFromValue(state.Value1));
    glVertex2f(-5, 5);
    glVertex2f(5, 0);
    glVertex2f(-5, -5);
    glEnd();
    AnnounceStep(TDrawStep::GreenTriangle, AlphaFromValue(state.Value2));
    glBegin(GL_TRIANGLES);
    glColor4f(0.0F, 1.0F, 0.0F, AlphaFromValue(state.Value2));
    glVertex2f(-5, 5);
    glVertex2f(5, 5);
    glVertex2f(0, -5);
    glEnd();
    AnnounceStep(TDrawStep::BlueTriangle, AlphaFromValue(state.Value3));
    glBegin(GL_TRIANGLES);
    glColor4f(0.0F, 0.0F, 1.0F, AlphaFromValue(state.Value3));
    glVertex2f(5, 5);
    glVertex2f(-5, 0);
    glVertex2f(5, -5);
    glEnd();
    glDisable(GL_BLEND);
    glPopMatrix();
}

// The opaque sphere stays put and is drawn first; the unlit blended cube circles it, and the
// depth buffer hides the cube wherever it passes behind the sphere.
void DrawExample93(const TViewState& state)
{
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glPushMatrix();
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, SphereRed);
    AnnounceStep(TDrawStep::Sphere, SphereRed[3]);
    GLTools::DrawBodyMesh(Bodies().Sphere93);
    glPopMatrix();
    RotateScene(state);
    glPushMatrix();
    glTranslatef(-7.0F, 0.0F, 0.0F);
    CubeGreen[3] = AlphaFromValue(state.Value1);
    glColor4fv(CubeGreen);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    AnnounceStep(TDrawStep::Cube, CubeGreen[3]);
    GLTools::DrawBodyMesh(Bodies().Cube93);
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopMatrix();
}

// Sphere and lit cube turn together; a lit vertex takes its alpha from the diffuse material.
void DrawExample94(const TViewState& state)
{
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glPushMatrix();
    RotateScene(state);
    glPushMatrix();
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, SphereBlue);
    AnnounceStep(TDrawStep::Sphere, SphereBlue[3]);
    GLTools::DrawBodyMesh(Bodies().Sphere94);
    CubeGreen[3] = AlphaFromValue(state.Value1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, CubeGreen);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    AnnounceStep(TDrawStep::Cube, CubeGreen[3]);
    GLTools::DrawBodyMesh(Bodies().Cube94);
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
    void (*DrawBodies)(const TViewState& state);
    bool AlphaValues[3];
};

constexpr TExample Examples[] = {
    {ExampleCode("9.1"), Captions91, DrawExample91, {false, false, false}},
    {ExampleCode("9.2"), Captions92, DrawExample92, {true, true, true}},
    {ExampleCode("9.3"), Captions93, DrawExample93, {true, false, false}},
    {ExampleCode("9.4"), Captions94, DrawExample94, {true, false, false}},
};

const TExample* FindExample(int fall)
{
    for (const TExample& example : Examples)
        if (example.Fall == fall)
            return &example;
    return nullptr;
}

} // namespace

bool ValueIsAlpha(int fall, int valueNumber)
{
    const TExample* example = FindExample(fall);
    return example != nullptr && valueNumber >= 1 && valueNumber <= 3 && example->AlphaValues[valueNumber - 1];
}

std::string SceneWords(int fall)
{
    const TExample* example = FindExample(fall);
    if (example == nullptr)
        return Title;
    std::string words;
    for (const CaptionLine& line : example->Captions) {
        if (!words.empty())
            words += ' ';
        words += CaptionBytes(line);
    }
    return words;
}

void DrawRedTriangle()
{
    glBegin(GL_TRIANGLES);
    glColor4f(1.0F, 0.0F, 0.0F, 1.0F);
    glVertex2f(-5, -5);
    glVertex2f(5, -5);
    glVertex2f(-5, 4);
    glEnd();
}

void DrawBlueTriangle()
{
    glBegin(GL_TRIANGLES);
    glColor4f(0.0F, 0.0F, 1.0F, 0.5F);
    glVertex2f(5, 4);
    glVertex2f(0, -7);
    glVertex2f(-7, 0);
    glEnd();
}

void DrawScene(const TViewState& state, const TFontBases& fonts, bool text)
{
    // Every attribute group of OpenGL 1.1, the set the examples were written against.
    constexpr GLbitfield allAttributeBits = 0x000FFFFF;
    glPushAttrib(allAttributeBits);
    glColor4f(0.0F, 0.0F, 0.0F, 1.0F);
    const TExample* example = FindExample(state.Fall);
    if (text) {
        AnnounceStep(TDrawStep::Title, 1.0F);
        GLTools::PrintText(fonts.FontBase20, Title, -4, 10);
        if (example != nullptr) {
            AnnounceStep(TDrawStep::Captions, 1.0F);
            DrawCaptions(example->Captions, fonts);
        }
    }
    if (example != nullptr)
        example->DrawBodies(state);
    glPopAttrib();
}
