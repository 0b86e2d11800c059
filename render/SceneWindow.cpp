// A plain native GL window: swapped directly, no framebuffer object and no recomposition.
#include "SceneWindow.h"

#include "Offscreen.h"
#include "Language.h"
#include "ReadPixels.h"

#include <QExposeEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QWidget>

#include <GL/gl.h>

TSceneWindow::TSceneWindow(QWidget* parent)
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(RequestedFormat());
    // A click on the scene must leave the keyboard with the controls, as a click on the empty
    // part of a dialog does; otherwise the platform activates this window and no widget has focus.
    setFlag(Qt::WindowDoesNotAcceptFocus);
    container_ = QWidget::createWindowContainer(this, parent);
    container_->setFocusPolicy(Qt::NoFocus);
}

TSceneWindow::~TSceneWindow() = default;

bool TSceneWindow::MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp)
{
    // The container's native window must exist before this window can become its child.
    container_->winId();
    create();
    if (handle() == nullptr) {
        whatFailed = Translated("Errors", "Das Fenster f\xC3\xBCr die OpenGL-Zeichenfl\xC3\xA4" "che kann nicht erzeugt werden.");
        return false;
    }
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(RequestedFormat());
    if (!context->create() || !context->isValid()) {
        whatFailed = Translated("Errors", "Es kann kein OpenGL-Kontext erzeugt werden.");
        return false;
    }
    TOffscreenRenderer::ReleaseCurrent();
    if (!context->makeCurrent(this)) {
        whatFailed = Translated("Errors", "Der OpenGL-Kontext kann nicht aktiviert werden.");
        return false;
    }
    context_ = std::move(context);
    if (setUp)
        setUp();
    return true;
}

void TSceneWindow::FreeRenderContext(const std::function<void()>& releaseWithContextCurrent)
{
    if (!context_)
        return;
    TOffscreenRenderer::ReleaseCurrent();
    if (context_->makeCurrent(this) && releaseWithContextCurrent)
        releaseWithContextCurrent();
    // Still current as it goes, so that its objects are deleted in it.
    context_.reset();
}

TContextObjects* TSceneWindow::Objects() const
{
    return context_ ? &ContextObjectsOf(*context_) : nullptr;
}

bool TSceneWindow::DrawNow(const std::function<void(const TFrameTarget&)>& frame)
{
    // A thread has one current context, and an offscreen one would refuse the window's.
    TOffscreenRenderer::ReleaseCurrent();
    if (!context_ || !isExposed() || handle() == nullptr || !context_->makeCurrent(this))
        return false;
    frame(Target());
    context_->swapBuffers(this);
    return true;
}

TFrameTarget TSceneWindow::Target() const
{
    const qreal ratio = devicePixelRatio();
    TFrameTarget target;
    target.Width = qRound(width() * ratio);
    target.Height = qRound(height() * ratio);
    target.HasAlpha = context_ && context_->format().alphaBufferSize() > 0;
    target.Scale = ratio;
    target.Objects = Objects();
    target.DetourAlways = true;
    return target;
}

QImage TSceneWindow::ReadBackBuffer() const
{
    const TFrameTarget target = Target();
    glReadBuffer(GL_BACK);
    return ReadFramebufferRGB(target.Width, target.Height);
}

void TSceneWindow::exposeEvent(QExposeEvent* /*event*/)
{
    if (isExposed() && OnPaint)
        OnPaint();
}

void TSceneWindow::resizeEvent(QResizeEvent* /*event*/)
{
    if (isExposed() && OnPaint)
        OnPaint();
}

void TSceneWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && TakeClick(event->position(), devicePixelRatio()))
        return;
    QWindow::mousePressEvent(event);
}
