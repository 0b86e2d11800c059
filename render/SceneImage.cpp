// A raster widget that shows the frame of a surfaceless context, read into the window's buffer.
#include "SceneImage.h"

#include "GLTools.h"
#include "Offscreen.h"
#include "ReadPixels.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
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

TContextObjects* TSceneImage::Objects() const
{
    return context_ ? &context_->Objects() : nullptr;
}

bool TSceneImage::IsShown() const
{
    return WidgetIsShown(*this);
}

TFrameTarget TSceneImage::Target() const
{
    const qreal ratio = devicePixelRatioF();
    TFrameTarget target;
    target.Width = qRound(width() * ratio);
    target.Height = qRound(height() * ratio);
    target.HasAlpha = context_ && context_->HasAlpha();
    target.Scale = ratio;
    target.Objects = Objects();
    return target;
}

bool TSceneImage::HoldsFrameOf(const QSize& size) const
{
    return hasFrame_ && context_ && QSize(context_->Width(), context_->Height()) == size;
}

bool TSceneImage::DrawIntoFramebuffer(const std::function<void(const TFrameTarget&)>& frame)
{
    const TFrameTarget target = Target();
    if (!context_ || !context_->Resize(target.Width, target.Height))
        return false;
    frame(target);
    hasFrame_ = true;
    return true;
}

bool TSceneImage::DrawNow(const std::function<void(const TFrameTarget&)>& frame)
{
    if (inPaint_)
        return DrawIntoFramebuffer(frame);
    if (!IsShown() || !DrawIntoFramebuffer(frame))
        return false;
    // repaint, not update: the frame goes into the window's buffer and is committed before this
    // returns, so no tick waits for a later paint event. Only where no control covers the scene:
    // the controls fill their places and keep their pixels from the last time they changed.
    repaint(visibleRegion());
    // Qt sends its requests when its event loop next waits; the commit goes out now instead, as
    // an EGL window's swap would send it.
    if (auto* display = static_cast<wl_display*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")))
        wl_display_flush(display);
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
    const QSize size(target.Width, target.Height);
    // A new size, or the first show: the frame is drawn for it now, so that no stretched, stale or
    // empty picture is ever shown.
    if (!HoldsFrameOf(size) && OnPaint) {
        inPaint_ = true;
        OnPaint();
        inPaint_ = false;
    }
    QPainter painter(this);
    if (!HoldsFrameOf(size)) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    // Straight from the framebuffer into the window's buffer, where the painter would put the
    // picture: no picture of our own, and no copy through the painter.
    const QTransform toDevice = painter.deviceTransform();
    const QPoint origin(qRound(toDevice.dx()), qRound(toDevice.dy()));
    auto* windowBuffer = dynamic_cast<QImage*>(painter.paintEngine()->paintDevice());
    if (windowBuffer == nullptr || windowBuffer->depth() != 32 || toDevice.type() > QTransform::TxScale) {
        // A device that holds no 32-bit picture (a QPicture, a printer), or a turned painter.
        context_->MakeCurrent();
        QImage frame = ReadFramebufferRGB(size.width(), size.height());
        frame.setDevicePixelRatio(target.Scale);
        painter.drawImage(QPoint(0, 0), frame);
        return;
    }
    painter.end();
    context_->MakeCurrent();
    const QRect frameOnDevice(origin, size);
    const int rowLength = static_cast<int>(windowBuffer->bytesPerLine() / 4);
    for (const QRect& dirty : toDevice.map(event->region())) {
        const QRect part = dirty.intersected(frameOnDevice).intersected(windowBuffer->rect());
        if (!part.isEmpty())
            CopyFrameRows(part.translated(-origin), windowBuffer->scanLine(part.y()) + part.x() * 4, rowLength);
    }
}

void TSceneImage::CopyFrameRows(const QRect& part, uchar* topLeft, int rowLength) const
{
    // BGRA bytes are the 0xAARRGGBB words of a 32-bit picture on this little-endian machine, and a
    // framebuffer without alpha reads alpha as 1. Mesa hands the rows top down, as pictures have
    // them, where it can; otherwise one row at a time.
    static const bool topDown = std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                            "GL_MESA_pack_invert") != nullptr;
    const GLTools::TPixelTransfer windowRows(GLTools::TPixelTransfer::TDirection::Pack, 4, rowLength);
    const int bottom = context_->Height() - part.y() - part.height();
    if (topDown) {
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glReadPixels(part.x(), bottom, part.width(), part.height(), GL_BGRA, GL_UNSIGNED_BYTE, topLeft);
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    } else {
        for (int row = 0; row < part.height(); ++row)
            glReadPixels(part.x(), bottom + part.height() - 1 - row, part.width(), 1, GL_BGRA, GL_UNSIGNED_BYTE,
                         topLeft + static_cast<std::ptrdiff_t>(row) * rowLength * 4);
    }
}

void TSceneImage::mousePressEvent(QMouseEvent* event)
{
    if (TakeWidgetClick(*event, *this))
        return;
    QWidget::mousePressEvent(event);
}
