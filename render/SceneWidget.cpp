// A compatibility-profile GL widget whose every frame is drawn and composed by a synchronous repaint.
#include "SceneWidget.h"

#include "Language.h"
#include "Offscreen.h"
#include "ReadPixels.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWindow>

TSceneWidget::TSceneWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    setFormat(RequestedFormat());
    // A click on the scene leaves the keyboard with the controls.
    setFocusPolicy(Qt::NoFocus);
}

TSceneWidget::~TSceneWidget() = default;

bool TSceneWidget::MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp)
{
    // The widget makes its own context when it is first shown, and the set-up runs then; whether
    // the platform can give one at all is learned now, so that the form says so while it starts.
    QOpenGLContext probe;
    probe.setFormat(RequestedFormat());
    if (!probe.create() || !probe.isValid()) {
        whatFailed = Translated("Errors", "Es kann kein OpenGL-Kontext erzeugt werden.");
        return false;
    }
    setUp_ = setUp;
    return true;
}

void TSceneWidget::initializeGL()
{
    // The widget makes a new context when it moves to another top-level window: its objects are
    // the new context's own, and the old one's went with it.
    if (setUp_)
        setUp_();
}

void TSceneWidget::FreeRenderContext(const std::function<void()>& releaseWithContextCurrent)
{
    if (!HasContext())
        return;
    TOffscreenRenderer::ReleaseCurrent();
    makeCurrent();
    if (releaseWithContextCurrent)
        releaseWithContextCurrent();
    doneCurrent();
}

TContextObjects* TSceneWidget::Objects() const
{
    return HasContext() ? &ContextObjectsOf(*context()) : nullptr;
}

bool TSceneWidget::HasContext() const
{
    return context() != nullptr && context()->isValid();
}

bool TSceneWidget::IsShown() const
{
    return WidgetIsShown(*this);
}

bool TSceneWidget::DrawNow(const std::function<void(const TFrameTarget&)>& frame)
{
    if (inPaint_) {
        frame(Target());
        return true;
    }
    if (!IsShown() || !HasContext())
        return false;
    // repaint, not update: the frame is drawn and composed into the window before it returns, as
    // the native window swaps it, so no timer tick waits for a later paint event.
    TOffscreenRenderer::ReleaseCurrent();
    pendingFrame_ = &frame;
    drawn_ = false;
    repaint();
    pendingFrame_ = nullptr;
    return drawn_;
}

void TSceneWidget::paintGL()
{
    inPaint_ = true;
    if (pendingFrame_ != nullptr) {
        (*pendingFrame_)(Target());
        drawn_ = true;
    } else if (OnPaint) {
        OnPaint();
    }
    inPaint_ = false;
}

TFrameTarget TSceneWidget::Target() const
{
    const qreal ratio = devicePixelRatioF();
    TFrameTarget target;
    target.Width = qRound(width() * ratio);
    target.Height = qRound(height() * ratio);
    target.HasAlpha = true;  // the widget's framebuffer object always keeps alpha
    target.Scale = ratio;
    target.Objects = Objects();
    target.DetourAlways = true;
    return target;
}

QImage TSceneWidget::ReadBackBuffer() const
{
    const TFrameTarget target = Target();
    return ReadFramebufferRGB(target.Width, target.Height);
}

void TSceneWidget::mousePressEvent(QMouseEvent* event)
{
    if (TakeWidgetClick(*event, *this))
        return;
    QOpenGLWidget::mousePressEvent(event);
}
