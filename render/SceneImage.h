// The scene on Wayland: drawn by a surfaceless context and shown as a picture in a raster widget.
#pragma once

#include "SceneSurface.h"

#include <QImage>
#include <QWidget>

#include <memory>

class TSurfacelessContext;

// The form stays a plain raster window, so that the compositor gets one shared-memory buffer a
// frame and nothing composes the window through GL. The frame is read back once and painted
// synchronously: DrawNow returns after the buffer holding it has been committed.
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
    bool HasContext() const override { return context_ != nullptr; }
    bool IsShown() const override;
    qreal PixelRatio() const override { return devicePixelRatioF(); }
    QSize LogicalSize() const override { return size(); }
    bool DrawNow(const std::function<void(const TFrameTarget&)>& frame) override;
    QImage ReadBackBuffer() const override;

    // The frames whose pictures were handed to the window system, one for each DrawNow that drew.
    long FramesShown() const { return framesShown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TFrameTarget Target() const;
    // Draws frame into the framebuffer, sized to target first, and reads it into picture_.
    bool DrawIntoPicture(const std::function<void(const TFrameTarget&)>& frame);

    std::unique_ptr<TSurfacelessContext> context_;
    // The last frame, as the window shows it; null until the first frame is drawn.
    QImage picture_;
    bool inPaint_ = false;
    long framesShown_ = 0;
};
