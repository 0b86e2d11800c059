// Mesa's surfaceless EGL platform: a GL context with no window and no display server.
#include "Offscreen.h"

#include "ReadPixels.h"
#include "Language.h"
#include "RenderSetup.h"

#include <QOpenGLContext>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace {

// Why no frame can be drawn offscreen, in the language of the program's texts.
QString ErrorText(const char* text)
{
    // The context must stay the same "Errors" that the QT_TRANSLATE_NOOP marks below name, since
    // that macro only marks a literal for translation and the look-up happens here.
    return Translated("Errors", text);
}

// The framebuffer-object entry points of GL 3.0, which libGL need not export.
struct TFramebufferFunctions
{
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;

    // Stops at the first entry point that cannot be found and returns false; the ones after it are
    // then not looked up.
    bool Load()
    {
        const auto load = [](auto& function, const char* name) {
            // The parameter is a reference, so decltype yields a reference type, which has to be
            // stripped to get the pointer type for the cast.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(eglGetProcAddress(name));
            return function != nullptr;
        };
        return load(GenFramebuffers, "glGenFramebuffers") && load(DeleteFramebuffers, "glDeleteFramebuffers") &&
               load(BindFramebuffer, "glBindFramebuffer") && load(GenRenderbuffers, "glGenRenderbuffers") &&
               load(DeleteRenderbuffers, "glDeleteRenderbuffers") && load(BindRenderbuffer, "glBindRenderbuffer") &&
               load(RenderbufferStorage, "glRenderbufferStorage") &&
               load(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               load(CheckFramebufferStatus, "glCheckFramebufferStatus");
    }
};
// One table serves all contexts and is filled again by each constructor.
TFramebufferFunctions fbo;

// eglGetPlatformDisplay hands every renderer the same display, and eglTerminate would end the
// contexts of all of them: the display is initialised with the first renderer, ended with the last.
int renderersAlive = 0;
EGLDisplay surfacelessDisplay = EGL_NO_DISPLAY;

// Finds a name only as a whole word of the space-separated list. Looking for EGL_KHR_image in
// "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and rejected; the search
// goes on 13 characters later and accepts the second.
bool HasExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + length, name)) {
        // The start of the list is tested first, so that at[-1] is not read in front of the
        // string.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == '\0' || at[length] == ' ';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

EGLDisplay SurfacelessDisplay()
{
    // Without a display this asks for the client extensions, which tell what platforms exist
    // before any display is opened. A null answer counts as having none.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: Mesas Plattform ohne Fenster (EGL_MESA_platform_surfaceless) fehlt")));
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Initialising a display that is already initialised succeeds without effect, so later
    // renderers pass through here as the first one does.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: die Anzeige ohne Fenster l\u00e4sst sich nicht einrichten")));
    return display;
}

} // namespace

TSurfacelessContext::TSurfacelessContext(int width, int height, TFramebufferKind kind) : kind_(kind)
{
    EGLDisplay display = SurfacelessDisplay();
    // Counted only once the display is usable, and before the try block: a throw above leaves
    // nothing to undo, while one below is matched by the decrement in Release.
    ++renderersAlive;
    surfacelessDisplay = display;
    display_ = display;
    try {
        // EGL starts each thread with OpenGL ES bound; without this call eglCreateContext would
        // not make a desktop context.
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
            throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: es bietet kein Desktop-OpenGL")));
        // The frame draws with the fixed-function pipeline; no window, so no config is needed.
        const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                            EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
        if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context") ||
            !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
            throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: Kontexte ohne Fenster werden nicht angeboten")));
        context_ = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT)
            throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: es l\u00e4sst sich kein OpenGL-Kompatibilit\u00e4tskontext erzeugen")));
        // Released through Qt and not through EGL, so that Qt's own record of the current context
        // stays right.
        if (QOpenGLContext* windowContext = QOpenGLContext::currentContext())
            windowContext->doneCurrent();
        // The order matters: the entry points are looked up only once the context is current.
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE || !fbo.Load())
            throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kein brauchbares EGL: der OpenGL-Kontext l\u00e4sst sich nicht aktivieren")));
        if (!MakeFramebuffer(width, height))
            throw OffscreenError(ErrorText(QT_TRANSLATE_NOOP("Errors", "kann nicht zeichnen: ein Framebuffer von %1 x %2 Pixeln l\u00e4sst sich nicht anlegen"))
                                     .arg(width)
                                     .arg(height));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so whatever was made
        // so far is given back here.
        Release();
        throw;
    }
}

TSurfacelessContext::~TSurfacelessContext()
{
    Release();
}

// Expects the context to be current and buffers_ to hold no names, as they are overwritten. The
// size members change only on success, so after a failure they still describe the previous
// framebuffer.
bool TSurfacelessContext::MakeFramebuffer(int width, int height)
{
    fbo.GenFramebuffers(1, &buffers_.Framebuffer);
    fbo.BindFramebuffer(GL_FRAMEBUFFER, buffers_.Framebuffer);
    fbo.GenRenderbuffers(1, &buffers_.Colour);
    fbo.BindRenderbuffer(GL_RENDERBUFFER, buffers_.Colour);
    const bool picture = kind_ == TFramebufferKind::Picture;
    fbo.RenderbufferStorage(GL_RENDERBUFFER, GL_SRGB8_ALPHA8, width, height);
    fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_.Colour);
    // Either way the 24-bit depth buffer that the window gets.
    fbo.GenRenderbuffers(1, &buffers_.Depth);
    fbo.BindRenderbuffer(GL_RENDERBUFFER, buffers_.Depth);
    // Depth and stencil share one renderbuffer, 24 + 8 bits per pixel, so the attachment point
    // below must be chosen by the same condition as the format.
    fbo.RenderbufferStorage(GL_RENDERBUFFER, picture ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width, height);
    fbo.FramebufferRenderbuffer(GL_FRAMEBUFFER, picture ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, buffers_.Depth);
    if (width <= 0 || height <= 0 || fbo.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DeleteFramebuffer(buffers_);
        return false;
    }
    // Both choices are stored in the framebuffer object, so binding it later brings them back.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    width_ = width;
    height_ = height;
    return true;
}

// Needs the owning context current. Zero names are skipped, so it does nothing after a failed
// start, when the entry points may still be null, or when called twice.
void TSurfacelessContext::DeleteFramebuffer(TFramebufferNames& names)
{
    if (names.Framebuffer != 0)
        fbo.DeleteFramebuffers(1, &names.Framebuffer);
    for (unsigned* renderbuffer : {&names.Colour, &names.Depth})
        if (*renderbuffer != 0)
            fbo.DeleteRenderbuffers(1, renderbuffer);
    names = {};
}

bool TSurfacelessContext::Resize(int width, int height)
{
    MakeCurrent();
    if (width == width_ && height == height_)
        return true;
    // The old names are set aside until the new framebuffer is complete, so both exist for a
    // moment and a failure can go back to the old one.
    TFramebufferNames old = buffers_;
    buffers_ = {};
    if (!MakeFramebuffer(width, height)) {
        buffers_ = old;
        // Deleting the failed framebuffer, which was bound, left binding 0; this binds the old one
        // again.
        MakeCurrent();
        return false;
    }
    DeleteFramebuffer(old);
    return true;
}

void TSurfacelessContext::Release()
{
    auto* display = static_cast<EGLDisplay>(display_);
    if (display == nullptr)
        return;
    if (context_ != nullptr) {
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE) {
            objects_.Release();
            DeleteFramebuffer(buffers_);
        } else {
            objects_.Forget();
        }
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context_);
        context_ = nullptr;
    }
    display_ = nullptr;
    if (--renderersAlive == 0) {
        eglTerminate(display);
        surfacelessDisplay = EGL_NO_DISPLAY;
    }
}

void TSurfacelessContext::MakeCurrent()
{
    if (QOpenGLContext* windowContext = QOpenGLContext::currentContext())
        windowContext->doneCurrent();
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    fbo.BindFramebuffer(GL_FRAMEBUFFER, buffers_.Framebuffer);
}

// The count is tested first: with no renderer alive surfacelessDisplay is EGL_NO_DISPLAY, which is
// also what EGL reports when nothing is current.
void TSurfacelessContext::ReleaseCurrent()
{
    // Only a surfaceless context: a window's EGL context on Wayland is current on the same API.
    if (renderersAlive > 0 && eglGetCurrentDisplay() == surfacelessDisplay && eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(surfacelessDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

TOffscreenRenderer::TOffscreenRenderer(int width, int height, TViewState& state, double scale)
    : context_(width, height), scale_(scale)
{
    setUpProblems_ = SetUpRendering(state, context_.Objects(), scale);
}

void TOffscreenRenderer::MakeCurrent()
{
    context_.MakeCurrent();
}

std::string TOffscreenRenderer::DrawFrame(TViewState& state, const TSpinValues& spins, bool text, const TBlendSetup& blend)
{
    MakeCurrent();
    return RenderFrame(state, spins, context_.Objects(),
                       {Width(), Height(), context_.HasAlpha(), scale_, text, &context_.Objects()}, blend);
}

TFrameSteps TOffscreenRenderer::Steps(TViewState& state, const TSpinValues& spins, bool text, const TBlendSetup& blend)
{
    MakeCurrent();
    CopySpinValues(state, spins);
    return BuildFrameSteps(state, {Width(), Height(), context_.HasAlpha(), scale_, text}, blend);
}

void TOffscreenRenderer::DrawSteps(const TFrameSteps& frame, const TStepReplay& replay, std::optional<std::size_t> count)
{
    MakeCurrent();
    DrawFrameSteps(frame, context_.Objects(), {Width(), Height(), context_.HasAlpha(), scale_, true, &context_.Objects()}, replay, count);
}

QImage TOffscreenRenderer::Render(TViewState& state, const TSpinValues& spins, bool text, const TBlendSetup& blend)
{
    DrawFrame(state, spins, text, blend);
    return ReadBack();
}

QImage TOffscreenRenderer::ReadBack()
{
    // Reads this renderer's framebuffer even if another context became current after the last
    // frame.
    MakeCurrent();
    return ReadFramebufferRGB(Width(), Height());
}
