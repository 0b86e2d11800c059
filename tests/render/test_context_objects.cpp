// Each context's GL objects have one owner: made on first use, counted, and gone with the context.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "ContextObjects.h"
#include "Frame.h"
#include "GLTools.h"
#include "Language.h"
#include "Offscreen.h"
#include "RenderSetup.h"
#include "SceneSurface.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int Width = 96;
constexpr int Height = 72;

using TKind = TContextObjects::TKind;

// Whether GL of the current context knows the name as an object of its kind.
bool Exists(const TContextObjects::THeld& held)
{
    switch (held.Kind) {
    case TKind::Lists: return glIsList(held.Name) == GL_TRUE && glIsList(held.Name + 255) == GL_TRUE;
    case TKind::Texture: return glIsTexture(held.Name) == GL_TRUE;
    case TKind::Program: return glIsProgram(held.Name) == GL_TRUE;
    case TKind::Framebuffer: return glIsFramebuffer(held.Name) == GL_TRUE;
    case TKind::Renderbuffer: return glIsRenderbuffer(held.Name) == GL_TRUE;
    case TKind::Buffer: return glIsBuffer(held.Name) == GL_TRUE;
    }
    return false;
}

// Frames that ask for every kind of object: the fonts (with text), the white texel (9.4
// premultiplied), the methods' programs and targets, and the sRGB program and detour where the
// bound framebuffer is not sRGB.
void DrawFramesOfEveryKind(TContextObjects& objects)
{
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = ExampleCode("9.4");
    TBlendSetup premultiplied;
    premultiplied.Premultiplied = true;
    premultiplied.Colour = PremultipliedFactors;
    TBlendSetup srgb;
    srgb.Srgb = true;
    std::vector<TBlendSetup> setups{premultiplied, srgb};
    for (const TOitSetup& oit : {TOitSetup{TOitMethod::Peel, 2}, TOitSetup{TOitMethod::DualPeel, 1},
                                 TOitSetup{TOitMethod::Weighted, 7}, TOitSetup{TOitMethod::Lists, 8}}) {
        TBlendSetup method;
        method.Oit = oit;
        setups.push_back(method);
    }
    for (const TBlendSetup& blend : setups)
        EXPECT_EQ(RenderFrame(state, {1, 10, 0, 0}, objects, {Width, Height, true, 1.0, true, &objects}, blend), "");
}

// Everything a frame can ask for: two font blocks, the white texel and the methods' eleven targets,
// ten programs of the methods and the sRGB one, the methods' and the detour's framebuffers, the
// detour's two renderbuffers, the lists' counter and node pool.
const std::map<TKind, int> EveryKind{{TKind::Lists, 2},       {TKind::Texture, 12},     {TKind::Program, 11},
                                     {TKind::Framebuffer, 2}, {TKind::Renderbuffer, 2}, {TKind::Buffer, 2}};

std::map<TKind, int> CountByKind(const std::vector<TContextObjects::THeld>& held)
{
    std::map<TKind, int> counts;
    for (const TContextObjects::THeld& name : held)
        ++counts[name.Kind];
    return counts;
}

// A Qt context on a surface of its own with an RGBA8 framebuffer object bound, as a GL widget draws.
struct TQtContext
{
    QOffscreenSurface Surface;
    std::unique_ptr<QOpenGLContext> Context = std::make_unique<QOpenGLContext>();
    GLuint Framebuffer = 0;
    GLuint Renderbuffers[2] = {0, 0};

    explicit TQtContext(QOpenGLContext* sharing = nullptr)
    {
        const QSurfaceFormat format = TSceneSurface::RequestedFormat();
        Surface.setFormat(format);
        Surface.create();
        Context->setFormat(format);
        Context->setShareContext(sharing);
        if (!Context->create() || !Context->makeCurrent(&Surface))
            return;
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glGenRenderbuffers(2, Renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, Renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, Renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, Renderbuffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // The fixed state of a set-up context.
        TViewState discarded;
        SetUpRendering(discarded, ContextObjectsOf(*Context));
    }
    bool Usable() const { return Framebuffer != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
};

// Nothing is made before it is asked for: a fresh owner holds nothing, and one whose fonts alone
// were asked for holds the fonts alone.
TEST(ContextObjects, NothingIsMadeBeforeItsFirstUse)
{
    const int before = TContextObjects::HeldInProcess();
    TViewState discarded;
    TSurfacelessContext context(Width, Height);
    context.MakeCurrent();
    EXPECT_TRUE(context.Objects().Held().empty());
    SetUpRendering(discarded, context.Objects());
    EXPECT_EQ(CountByKind(context.Objects().Held()), (std::map<TKind, int>{{TKind::Lists, 2}}));
    EXPECT_EQ(TContextObjects::HeldInProcess(), before + 2);
}

// A surfaceless context's objects: every kind is made by the frames that ask for it, is an object
// of GL while held, and none is held once the context has ended.
TEST(ContextObjects, ASurfacelessContextsObjectsGoWithIt)
{
    const int before = TContextObjects::HeldInProcess();
    {
        TViewState discarded;
        TOffscreenRenderer renderer(Width, Height, discarded);
        // Its framebuffer is sRGB: the detour is asked for directly, as a surface that is not would.
        renderer.MakeCurrent();
        TContextObjects& objects = renderer.Objects();
        DrawFramesOfEveryKind(objects);
        ASSERT_TRUE(objects.Detour().Begin(Width, Height));
        objects.Detour().End();
        const std::vector<TContextObjects::THeld> held = objects.Held();
        EXPECT_EQ(CountByKind(held), EveryKind);
        for (const TContextObjects::THeld& name : held)
            EXPECT_TRUE(Exists(name)) << "kind " << static_cast<int>(name.Kind) << ", name " << name.Name;
        EXPECT_EQ(TContextObjects::HeldInProcess(), before + static_cast<int>(held.size()));
    }
    EXPECT_EQ(TContextObjects::HeldInProcess(), before);
}

// A Qt context's objects go at its aboutToBeDestroyed, deleted in it, whether it is current as it
// goes (a native window's) or another one is (a GL widget's, which Qt deletes when it is not):
// a context sharing its objects finds none of them afterwards, and the one current before is
// current again. Framebuffers are not shared; their deletion is counted only.
TEST(ContextObjects, AQtContextsObjectsGoWithIt)
{
    for (const bool currentAsItGoes : {true, false}) {
        SCOPED_TRACE(currentAsItGoes ? "current as it goes" : "another current as it goes");
        TQtContext witness;
        ASSERT_TRUE(witness.Usable());
        const int before = TContextObjects::HeldInProcess();
        std::vector<TContextObjects::THeld> held;
        {
            TQtContext going(witness.Context.get());
            ASSERT_TRUE(going.Usable());
            ASSERT_EQ(going.Context->shareGroup(), witness.Context->shareGroup());
            TContextObjects& objects = ContextObjectsOf(*going.Context);
            EXPECT_EQ(&ContextObjectsOf(*going.Context), &objects) << "one owner for a context";
            DrawFramesOfEveryKind(objects);
            held = objects.Held();
            EXPECT_EQ(CountByKind(held), EveryKind);
            for (const TContextObjects::THeld& name : held)
                EXPECT_TRUE(Exists(name)) << "kind " << static_cast<int>(name.Kind) << ", name " << name.Name;
            EXPECT_EQ(TContextObjects::HeldInProcess(), before + static_cast<int>(held.size()));
            glDeleteFramebuffers(1, &going.Framebuffer);
            glDeleteRenderbuffers(2, going.Renderbuffers);
            if (!currentAsItGoes) {
                ASSERT_TRUE(witness.Context->makeCurrent(&witness.Surface));
            }
        }
        EXPECT_EQ(TContextObjects::HeldInProcess(), before);
        if (!currentAsItGoes) {
            EXPECT_EQ(QOpenGLContext::currentContext(), witness.Context.get());
        }
        ASSERT_TRUE(witness.Context->makeCurrent(&witness.Surface));
        for (const TContextObjects::THeld& name : held) {
            if (name.Kind != TKind::Framebuffer) {
                EXPECT_FALSE(Exists(name)) << "kind " << static_cast<int>(name.Kind) << ", name " << name.Name;
            }
        }
        glDeleteFramebuffers(1, &witness.Framebuffer);
        glDeleteRenderbuffers(2, witness.Renderbuffers);
    }
}

// A context made anew (a GL widget moved to another window) has an owner of its own, whose
// objects are its own names, made at their first use there.
TEST(ContextObjects, ANewContextHasItsOwnObjects)
{
    const int before = TContextObjects::HeldInProcess();
    {
        TQtContext first;
        ASSERT_TRUE(first.Usable());
        DrawFramesOfEveryKind(ContextObjectsOf(*first.Context));
        glDeleteFramebuffers(1, &first.Framebuffer);
        glDeleteRenderbuffers(2, first.Renderbuffers);
    }
    EXPECT_EQ(TContextObjects::HeldInProcess(), before);
    TQtContext second;
    ASSERT_TRUE(second.Usable());
    TContextObjects& objects = ContextObjectsOf(*second.Context);
    DrawFramesOfEveryKind(objects);
    for (const TContextObjects::THeld& name : objects.Held())
        EXPECT_TRUE(Exists(name)) << "kind " << static_cast<int>(name.Kind) << ", name " << name.Name;
    glDeleteFramebuffers(1, &second.Framebuffer);
    glDeleteRenderbuffers(2, second.Renderbuffers);
}

} // namespace

namespace {

// The first line of what the driver says of a source, asked of GL directly: the compile log, or
// the link log where it compiles.
std::string DriverFirstLine(const std::string& source)
{
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[4096] = {};
    if (compiled == GL_TRUE) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, shader);
        glLinkProgram(program);
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
    } else {
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    }
    glDeleteShader(shader);
    std::string line(log);
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

TBlendSetup WithMethod(TOitMethod method, int number)
{
    TBlendSetup blend;
    blend.Oit = {method, number};
    return blend;
}

// Each program, and a set-up that needs it with its name in the line.
struct TRefusal
{
    TProgram Program;
    TBlendSetup Blend;
    const char* Named;  // the start of the line
};

const TRefusal Refusals[] = {
    {TProgram::PeelFind, WithMethod(TOitMethod::Peel, 2), "Die Methode peel:2 zeichnet nicht"},
    {TProgram::PeelTake, WithMethod(TOitMethod::Peel, 2), "Die Methode peel:2 zeichnet nicht"},
    {TProgram::CompositeFront, WithMethod(TOitMethod::Peel, 3), "Die Methode peel:3 zeichnet nicht"},
    {TProgram::CompositeLayers, WithMethod(TOitMethod::DualPeel, 1), "Die Methode dual-peel:1 zeichnet nicht"},
    {TProgram::DualFind, WithMethod(TOitMethod::DualPeel, 1), "Die Methode dual-peel:1 zeichnet nicht"},
    {TProgram::DualTake, WithMethod(TOitMethod::DualPeel, 1), "Die Methode dual-peel:1 zeichnet nicht"},
    {TProgram::Weigh, WithMethod(TOitMethod::Weighted, 10), "Die Methode weighted:10 zeichnet nicht"},
    {TProgram::CompositeWeighted, WithMethod(TOitMethod::Weighted, 7), "Die Methode weighted:7 zeichnet nicht"},
    {TProgram::StoreFragments, WithMethod(TOitMethod::Lists, 8), "Die Methode lists:8 zeichnet nicht"},
    {TProgram::CompositeLists, WithMethod(TOitMethod::Lists, 16), "Die Methode lists:16 zeichnet nicht"},
    {TProgram::LinearColours, [] {
         TBlendSetup srgb;
         srgb.Srgb = true;
         return srgb;
     }(),
     "sRGB zeichnet nicht"},
};

// The frame as the examples draw it: what the refused method's frame draws instead.
TBlendSetup AsTheExamples(TBlendSetup blend)
{
    blend.Oit = {};
    blend.Srgb = false;
    return blend;
}

// A program whose source is broken on purpose, one that does not compile (on the file's line 1,
// which the log names so) and one that compiles but does not link: its method says so in one line
// with the driver's first log line, each time it is asked, and draws the examples' frame; the
// other methods of that context draw.
TEST(ProgramRefusal, EveryProgramThatTheDriverRefusesFailsItsMethodInOneLine)
{
    const std::pair<const char*, const char*> brokenSources[] = {
        {"does not compile", "void main() { this is not GLSL; }\n"},
        {"does not link", "void NoMain() {}\n"},
    };
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = ExampleCode("planes");
    for (const auto& [how, broken] : brokenSources) {
        for (const TRefusal& refusal : Refusals) {
            SCOPED_TRACE(ProgramName(refusal.Program) + " " + how);
            ReplaceProgramSource(refusal.Program, broken);
            TViewState discarded;
            TOffscreenRenderer renderer(Width, Height, discarded);
            renderer.MakeCurrent();
            const std::string driver = DriverFirstLine(ProgramSource(refusal.Program));
            ASSERT_FALSE(driver.empty());
            if (std::string_view(how) == "does not compile") {
                EXPECT_NE(driver.find("0:1("), std::string::npos) << "the log names the file's own line 1: " << driver;
            }
            const std::string expected = std::string(refusal.Named) + ", denn der Treiber lehnt " +
                                         (refusal.Program == TProgram::LinearColours ? "das Fragmentprogramm des linearen Lichts"
                                                                                     : "ihr Fragmentprogramm") +
                                         " ab: " + driver;
            EXPECT_EQ(ProgramFailureLine(renderer.Objects(), refusal.Blend), expected);
            EXPECT_EQ(renderer.Objects().ProgramLog(refusal.Program).substr(0, driver.size()), driver);
            TViewState drawnState = state;
            EXPECT_EQ(renderer.DrawFrame(drawnState, {1, 10, 14, 8}, true, refusal.Blend), expected) << "asked again";
            const QImage drawn = renderer.ReadBack();
            drawnState = state;
            EXPECT_TRUE(drawn == renderer.Render(drawnState, {1, 10, 14, 8}, true, AsTheExamples(refusal.Blend)));
            for (const TRefusal& other : Refusals) {
                const std::vector<TProgram> needs = other.Blend.Srgb ? std::vector<TProgram>{TProgram::LinearColours}
                                                                     : OitProgramsOf(other.Blend.Oit.Method);
                if (std::find(needs.begin(), needs.end(), refusal.Program) == needs.end()) {
                    EXPECT_EQ(ProgramFailureLine(renderer.Objects(), other.Blend), "") << other.Named;
                }
            }
            ReplaceProgramSource(refusal.Program, std::nullopt);
        }
    }
}

// In English the line is English; the program's own source draws again in a new context.
TEST(ProgramRefusal, TheLineIsInTheProgramsLanguage)
{
    ReplaceProgramSource(TProgram::CompositeLists, "void main() { broken }\n");
    TViewState discarded;
    std::string english;
    {
        TOffscreenRenderer renderer(Width, Height, discarded);
        renderer.MakeCurrent();
        ASSERT_TRUE(InstallLanguage(TLanguage::English));
        english = ProgramFailureLine(renderer.Objects(), WithMethod(TOitMethod::Lists, 4));
        InstallLanguage(TLanguage::German);
    }
    ReplaceProgramSource(TProgram::CompositeLists, std::nullopt);
    EXPECT_EQ(english.rfind("The method lists:4 does not draw, for the driver refuses its fragment program: 0:1(", 0), 0U)
        << english;
    EXPECT_EQ(english.find('\n'), std::string::npos);
    TOffscreenRenderer fresh(Width, Height, discarded);
    fresh.MakeCurrent();
    EXPECT_EQ(ProgramFailureLine(fresh.Objects(), WithMethod(TOitMethod::Lists, 4)), "");
}

} // namespace
