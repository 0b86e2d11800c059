// The scene on X11: a plain native GL window, swapped directly, in a window container.
#pragma once

#include "SceneSurface.h"

#include <QWindow>

#include <memory>

class QOpenGLContext;

class TSceneWindow : public QWindow, public TSceneSurface
{
    Q_OBJECT
public:
    explicit TSceneWindow(QWidget* parent);
    ~TSceneWindow() override;

    bool NeedsNativeControls() const override { return true; }
    QWidget* Widget() override { return container_; }
    bool MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp) override;
    void FreeRenderContext(const std::function<void()>& releaseWithContextCurrent) override;
    TContextObjects* Objects() const override;
    bool HasContext() const override { return context_ != nullptr; }
    bool IsShown() const override { return isExposed(); }
    qreal PixelRatio() const override { return devicePixelRatio(); }
    QSize LogicalSize() const override { return size(); }
    bool DrawNow(const std::function<void(const TFrameTarget&)>& frame) override;
    QImage ReadBackBuffer() const override;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TFrameTarget Target() const;
    // Where a frame blended in linear light is drawn: the framebuffer here is not sRGB.

    QWidget* container_;
    std::unique_ptr<QOpenGLContext> context_;
};
