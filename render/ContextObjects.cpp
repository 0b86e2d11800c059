// The context's owner of its GL objects: made on first use, deleted together at the context's end.
// glDeleteProgram and the framebuffer names are GL 2.0 and 3.0, declared on request.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "ContextObjects.h"

#include "GLTools.h"
#include "Language.h"
#include "Offscreen.h"
#include "RenderSetup.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <map>
#include <memory>
#include <set>

namespace {

// Every owner alive, so that a test can count what the process holds.
std::set<const TContextObjects*>& Owners()
{
    static std::set<const TContextObjects*> owners;
    return owners;
}

// The names of owners that ended holding them, neither released nor handed to their context's end.
int& Abandoned()
{
    static int abandoned = 0;
    return abandoned;
}

GLuint BuildFont(std::int32_t size, std::string& problems)
{
    const GLuint base = glGenLists(256);
    try {
        GLTools::MakeFontLists(base, "Arial", size);
    } catch (const GLTools::FontError& error) {
        QString problem = Translated("Errors", error.Format());
        for (const std::string& argument : error.Arguments())
            problem = problem.arg(QString::fromStdString(argument));
        if (!problems.empty())
            problems += '\n';
        problems += problem.toStdString();
    }
    return base;
}

// The white texel in an object of its own. Expects texture unit 0 active; leaves its 2D binding
// as found.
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

// The first line of a driver's log, without its line break; a log can be empty.
QString FirstLine(const std::string& log)
{
    const QString text = QString::fromStdString(log).trimmed();
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return first.isEmpty() ? Translated("Errors", "ohne Protokoll") : first;
}

} // namespace

TContextObjects::TContextObjects()
{
    Owners().insert(this);
}

TContextObjects::~TContextObjects()
{
    Abandoned() += static_cast<int>(Held().size());
    Owners().erase(this);
}

std::string TContextObjects::BuildFonts(double scale)
{
    std::string problems;
    fontBase15_ = BuildFont(ScaledFontSize(CaptionFontPixels, scale), problems);
    fontBase20_ = BuildFont(ScaledFontSize(TitleFontPixels, scale), problems);
    fontScale_ = scale;
    fontsBuilt_ = true;
    return problems;
}

std::string TContextObjects::PrepareFonts(double scale)
{
    if (fontsBuilt_ && scale == fontScale_)
        return {};
    for (GLuint* base : {&fontBase15_, &fontBase20_})
        if (*base != 0)
            glDeleteLists(*base, 256);
    fontBase15_ = fontBase20_ = 0;
    return BuildFonts(scale);
}

GLuint TContextObjects::FontBase15()
{
    if (!fontsBuilt_)
        BuildFonts(fontScale_);
    return fontBase15_;
}

GLuint TContextObjects::FontBase20()
{
    if (!fontsBuilt_)
        BuildFonts(fontScale_);
    return fontBase20_;
}

GLuint TContextObjects::WhiteTexture()
{
    if (whiteTexture_ == 0)
        whiteTexture_ = MakeWhiteTexture();
    return whiteTexture_;
}

GLuint TContextObjects::Program(TProgram program)
{
    TProgramSlot& slot = programs_[static_cast<int>(program)];
    if (!slot.Tried) {
        slot.Tried = true;
        GLTools::TFragmentProgram made = GLTools::MakeFragmentProgram(ProgramSource(program).c_str());
        slot.Name = made.Program;
        slot.Log = std::move(made.Log);
    }
    return slot.Name;
}

const std::string& TContextObjects::ProgramLog(TProgram program) const
{
    return programs_[static_cast<int>(program)].Log;
}

std::vector<TContextObjects::THeld> TContextObjects::Held() const
{
    std::vector<THeld> held;
    const auto add = [&held](TKind kind, GLuint name) {
        if (name != 0)
            held.push_back({kind, name});
    };
    add(TKind::Lists, fontBase15_);
    add(TKind::Lists, fontBase20_);
    add(TKind::Texture, whiteTexture_);
    for (const TProgramSlot& slot : programs_)
        add(TKind::Program, slot.Name);
    for (const GLuint texture : OitTextures(oit_))
        add(TKind::Texture, texture);
    for (const GLuint framebuffer : OitFramebuffers(oit_))
        add(TKind::Framebuffer, framebuffer);
    for (const GLuint buffer : OitBuffers(oit_))
        add(TKind::Buffer, buffer);
    add(TKind::Framebuffer, detour_.Framebuffer());
    for (const GLuint renderbuffer : detour_.Renderbuffers())
        add(TKind::Renderbuffer, renderbuffer);
    return held;
}

int TContextObjects::HeldInProcess()
{
    int held = Abandoned();
    for (const TContextObjects* owner : Owners())
        held += static_cast<int>(owner->Held().size());
    return held;
}

void TContextObjects::Release()
{
    for (GLuint* base : {&fontBase15_, &fontBase20_})
        if (*base != 0)
            glDeleteLists(*base, 256);
    if (whiteTexture_ != 0)
        glDeleteTextures(1, &whiteTexture_);
    for (const TProgramSlot& slot : programs_)
        if (slot.Name != 0)
            glDeleteProgram(slot.Name);
    DeleteOitTargets(oit_);
    detour_.Release();
    Forget();
}

void TContextObjects::Forget()
{
    fontBase15_ = fontBase20_ = 0;
    fontsBuilt_ = false;
    whiteTexture_ = 0;
    programs_ = {};
    oit_ = TOitObjects{};
    detour_.Forget();
}

namespace {

std::map<const QOpenGLContext*, std::unique_ptr<TContextObjects>>& QtContexts()
{
    static std::map<const QOpenGLContext*, std::unique_ptr<TContextObjects>> contexts;
    return contexts;
}

// The context is going: its objects go with it, deleted while it is current. A context that is
// not current is made so on a surface of its own, and the one current before is current again.
void EndQtContext(QOpenGLContext& context)
{
    const auto found = QtContexts().find(&context);
    if (found == QtContexts().end())
        return;
    const std::unique_ptr<TContextObjects> objects = std::move(found->second);
    QtContexts().erase(found);
    QOpenGLContext* before = QOpenGLContext::currentContext();
    QSurface* beforeSurface = before != nullptr ? before->surface() : nullptr;
    bool current = before == &context;
    QOffscreenSurface surface;
    if (!current) {
        TOffscreenRenderer::ReleaseCurrent();
        surface.setFormat(context.format());
        surface.create();
        current = surface.isValid() && context.makeCurrent(&surface);
    }
    if (current)
        objects->Release();
    else
        objects->Forget();
    if (before == &context)
        return;
    if (before != nullptr && beforeSurface != nullptr)
        before->makeCurrent(beforeSurface);
    else if (current)
        context.doneCurrent();
}

} // namespace

TContextObjects& ContextObjectsOf(QOpenGLContext& context)
{
    std::unique_ptr<TContextObjects>& objects = QtContexts()[&context];
    if (!objects) {
        objects = std::make_unique<TContextObjects>();
        QObject::connect(&context, &QOpenGLContext::aboutToBeDestroyed, &context, [&context] { EndQtContext(context); },
                         Qt::DirectConnection);
    }
    return *objects;
}

std::string ProgramFailureLine(TContextObjects& objects, const TBlendSetup& blend)
{
    if (blend.Oit.InPasses() && BlendsAsTheExamples(blend)) {
        for (const TProgram program : OitProgramsOf(blend.Oit.Method))
            if (objects.Program(program) == 0)
                return Translated("Errors", "Die Methode %1 zeichnet nicht, denn der Treiber lehnt ihr Fragmentprogramm ab: %2")
                    .arg(OitWord(blend.Oit), FirstLine(objects.ProgramLog(program)))
                    .toStdString();
    }
    if (blend.Srgb && objects.Program(TProgram::LinearColours) == 0)
        return Translated("Errors", "sRGB zeichnet nicht, denn der Treiber lehnt das Fragmentprogramm des linearen Lichts ab: %1")
            .arg(FirstLine(objects.ProgramLog(TProgram::LinearColours)))
            .toStdString();
    return {};
}
