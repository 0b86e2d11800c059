// The scene on Wayland: drawn by a surfaceless context and shown as a picture in a raster widget.
#pragma once

#include "SceneSurface.h"

#include <QWidget>

#include <memory>

class TSurfacelessContext;

// The form stays a plain raster window, so that the compositor gets one shared-memory buffer a
// frame and nothing composes the window through GL. The frame is read straight into the window's
// buffer, synchronously: DrawNow returns after the buffer holding it has been sent.
class TSceneImage : public QWidget, public TSceneSurface
{
    Q_OBJECT
public:
    // Takes the context that draws the scene; it already holds a framebuffer.
    TSceneImage(QWidget* parent, std::unique_ptr<TSurfacelessContext> context);
    ~TSceneImage() override;

    bool NeedsNativeControls() const override { return false; }
    QWidget* Widget() override { return this; }
    bool MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp) override;
    void FreeRenderContext(const std::function<void()>& releaseWithContextCurrent) override;
    TContextObjects* Objects() const override;
    bool HasContext() const override { return context_ != nullptr; }
    bool IsShown() const override;
    qreal PixelRatio() const override { return devicePixelRatioF(); }
    QSize LogicalSize() const override { return size(); }
    bool DrawNow(const std::function<void(const TFrameTarget&)>& frame) override;
    QImage ReadBackBuffer() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TFrameTarget Target() const;
    // Whether the framebuffer holds a frame drawn at that size in device pixels.
    bool HoldsFrameOf(const QSize& size) const;
    // Draws frame into the framebuffer, sized to the widget first.
    bool DrawIntoFramebuffer(const std::function<void(const TFrameTarget&)>& frame);
    // Reads part of the frame (from its top left) into 32-bit rows of rowLength pixels at topLeft.
    // Expects the context current; leaves the pixel-store state as it was.
    void CopyFrameRows(const QRect& part, uchar* topLeft, int rowLength) const;

    std::unique_ptr<TSurfacelessContext> context_;
    // Whether the framebuffer holds a frame: it is the picture the window shows, read again for
    // each part that Qt repaints.
    bool hasFrame_ = false;
    bool inPaint_ = false;
};
