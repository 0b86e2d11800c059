// A plain native GL window: swapped directly, no framebuffer object and no recomposition.
#include "SceneSurface.h"

#include "Offscreen.h"
#include "ReadPixels.h"

#include <QExposeEvent>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QSurfaceFormat>

#include <GL/gl.h>

TSceneSurface::TSceneSurface()
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(RequestedFormat());
    // A click on the scene must leave the keyboard with the controls, as a click on the empty
    // part of a dialog does; otherwise the platform activates this window and no widget has focus.
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

TSceneSurface::~TSceneSurface() = default;

QSurfaceFormat TSceneSurface::RequestedFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(32);
    format.setStencilBufferSize(0);
    return format;
}

bool TSceneSurface::MakeRenderContext(QString& whatFailed)
{
    create();
    if (handle() == nullptr) {
        whatFailed = QStringLiteral("Das Fenster f\u00fcr die OpenGL-Zeichenfl\u00e4che kann nicht erzeugt werden.");
        return false;
    }
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(RequestedFormat());
    if (!context->create() || !context->isValid()) {
        whatFailed = QStringLiteral("Es kann kein OpenGL-Kontext erzeugt werden.");
        return false;
    }
    if (!context->makeCurrent(this)) {
        whatFailed = QStringLiteral("Der OpenGL-Kontext kann nicht aktiviert werden.");
        return false;
    }
    context_ = std::move(context);
    return true;
}

void TSceneSurface::FreeRenderContext(const std::function<void()>& releaseWithContextCurrent)
{
    if (!context_)
        return;
    if (context_->makeCurrent(this) && releaseWithContextCurrent)
        releaseWithContextCurrent();
    context_->doneCurrent();
    context_.reset();
}

bool TSceneSurface::BeginFrame()
{
    // A thread has one current context, and an offscreen one would refuse the window's.
    TOffscreenRenderer::ReleaseCurrent();
    return context_ && handle() != nullptr && context_->makeCurrent(this);
}

void TSceneSurface::EndFrame()
{
    context_->swapBuffers(this);
}

TFrameTarget TSceneSurface::Target() const
{
    const qreal ratio = devicePixelRatio();
    TFrameTarget target;
    target.Width = qRound(width() * ratio);
    target.Height = qRound(height() * ratio);
    target.HasAlpha = context_ && context_->format().alphaBufferSize() > 0;
    target.Scale = ratio;
    return target;
}

QImage TSceneSurface::ReadBackBuffer() const
{
    const TFrameTarget target = Target();
    glReadBuffer(GL_BACK);
    return ReadFramebufferRGB(target.Width, target.Height);
}

void TSceneSurface::exposeEvent(QExposeEvent* /*event*/)
{
    if (isExposed() && OnPaint)
        OnPaint();
}

void TSceneSurface::resizeEvent(QResizeEvent* /*event*/)
{
    if (isExposed() && OnPaint)
        OnPaint();
}
