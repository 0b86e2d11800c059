// The scene on Wayland without surfaceless EGL: a GL widget, composed with the controls into the one top-level surface.
#pragma once

#include "SceneSurface.h"

#include <QOpenGLWidget>

class TSceneWidget : public QOpenGLWidget, public TSceneSurface
{
    Q_OBJECT
public:
    explicit TSceneWidget(QWidget* parent);
    ~TSceneWidget() override;

    bool NeedsNativeControls() const override { return false; }
    QWidget* Widget() override { return this; }
    bool MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp) override;
    void FreeRenderContext(const std::function<void()>& releaseWithContextCurrent) override;
    TContextObjects* Objects() const override;
    bool HasContext() const override;
    bool IsShown() const override;
    qreal PixelRatio() const override { return devicePixelRatioF(); }
    QSize LogicalSize() const override { return size(); }
    bool DrawNow(const std::function<void(const TFrameTarget&)>& frame) override;
    QImage ReadBackBuffer() const override;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TFrameTarget Target() const;
    // Where a frame blended in linear light is drawn: the framebuffer here is not sRGB.

    std::function<void()> setUp_;
    // The frame that DrawNow asked for, drawn by the synchronous repaint it starts.
    const std::function<void(const TFrameTarget&)>* pendingFrame_ = nullptr;
    bool inPaint_ = false;
    bool drawn_ = false;
};
