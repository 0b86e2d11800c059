// A raster widget that shows the frame of a surfaceless context, read back once per frame.
#include "SceneImage.h"

#include "Offscreen.h"
#include "ReadPixels.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <wayland-client.h>

#include <cstring>

TSceneImage::TSceneImage(QWidget* parent, std::unique_ptr<TSurfacelessContext> context)
    : QWidget(parent), context_(std::move(context))
{
    // Every pixel is painted from the picture, or the form's colour before the first frame: Qt
    // need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the scene leaves the keyboard with the controls.
    setFocusPolicy(Qt::NoFocus);
}

TSceneImage::~TSceneImage() = default;

bool TSceneImage::MakeRenderContext(QString& /*whatFailed*/, const std::function<void()>& setUp)
{
    // The context was made with the surface, so that a platform without one gets another surface.
    context_->MakeCurrent();
    if (setUp)
        setUp();
    return true;
}

void TSceneImage::FreeRenderContext(const std::function<void()>& releaseWithContextCurrent)
{
    if (!context_)
        return;
    context_->MakeCurrent();
    if (releaseWithContextCurrent)
        releaseWithContextCurrent();
    context_.reset();
}

bool TSceneImage::IsShown() const
{
    const QWindow* topLevel = window()->windowHandle();
    return isVisible() && topLevel != nullptr && topLevel->isExposed() && !size().isEmpty();
}

TFrameTarget TSceneImage::Target() const
{
    const qreal ratio = devicePixelRatioF();
    TFrameTarget target;
    target.Width = qRound(width() * ratio);
    target.Height = qRound(height() * ratio);
    target.HasAlpha = false;
    target.Scale = ratio;
    return target;
}

bool TSceneImage::DrawIntoPicture(const std::function<void(const TFrameTarget&)>& frame)
{
    const TFrameTarget target = Target();
    if (!context_ || !context_->Resize(target.Width, target.Height))
        return false;
    frame(target);
    if (picture_.size() != QSize(target.Width, target.Height))
        picture_ = QImage(target.Width, target.Height, QImage::Format_RGB32);
    if (picture_.isNull())
        return false;
    // BGRA bytes are the 0xAARRGGBB words of a 32-bit picture on this little-endian machine, and a
    // framebuffer without alpha reads alpha as 1. Mesa can hand the rows top down, as pictures
    // have them, which saves turning the picture over afterwards.
    static const bool topDown = std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                            "GL_MESA_pack_invert") != nullptr;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, target.Width, target.Height, GL_BGRA, GL_UNSIGNED_BYTE, picture_.bits());
    if (topDown)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPopClientAttrib();
    if (!topDown)
        picture_.mirror();
    picture_.setDevicePixelRatio(target.Scale);
    return true;
}

bool TSceneImage::DrawNow(const std::function<void(const TFrameTarget&)>& frame)
{
    if (inPaint_)
        return DrawIntoPicture(frame);
    if (!IsShown() || !context_ || !DrawIntoPicture(frame))
        return false;
    // repaint, not update: the picture is painted into the window's buffer, with the controls
    // over it, and committed before this returns, so no tick waits for a later paint event.
    repaint();
    // Qt sends its requests when its event loop next waits; the commit goes out now instead, as
    // an EGL window's swap would send it.
    if (auto* display = static_cast<wl_display*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")))
        wl_display_flush(display);
    ++framesShown_;
    return true;
}

QImage TSceneImage::ReadBackBuffer() const
{
    const TFrameTarget target = Target();
    return ReadFramebufferRGB(target.Width, target.Height);
}

void TSceneImage::paintEvent(QPaintEvent* event)
{
    const TFrameTarget target = Target();
    // A new size, or the first show: the frame is drawn for it now, so that no stretched or empty
    // picture is ever shown.
    if (picture_.size() != QSize(target.Width, target.Height) && OnPaint) {
        inPaint_ = true;
        OnPaint();
        inPaint_ = false;
    }
    QPainter painter(this);
    if (picture_.size() == QSize(target.Width, target.Height))
        painter.drawImage(QPoint(0, 0), picture_);
    else
        painter.fillRect(event->rect(), palette().window());
}

void TSceneImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && TakeClick(event->position(), devicePixelRatioF()))
        return;
    QWidget::mousePressEvent(event);
}
