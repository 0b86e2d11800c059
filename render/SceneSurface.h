// The native GL window that fills the form's client area and owns the rendering context.
#pragma once

#include "Frame.h"

#include <QImage>
#include <QWindow>

#include <functional>
#include <memory>

class QOpenGLContext;

class TSceneSurface : public QWindow
{
    Q_OBJECT
public:
    TSceneSurface();
    ~TSceneSurface() override;

    // The format asked for: compatibility profile, double buffer, depth buffer, no alpha.
    static QSurfaceFormat RequestedFormat();

    // Creates the native window and a context on it and makes the context current.
    // Returns false, with what failed, when no usable context can be made.
    bool MakeRenderContext(QString& whatFailed);
    // Deletes the context; it is current while it goes, so GL objects can be released first.
    void FreeRenderContext(const std::function<void()>& releaseWithContextCurrent);
    bool HasContext() const { return context_ != nullptr; }

    // Makes the context current for a frame; false when there is no context to draw with.
    bool BeginFrame();
    void EndFrame();
    TFrameTarget Target() const;
    // The back buffer as an opaque RGB picture, read before the swap.
    QImage ReadBackBuffer() const;

    // Called whenever the window must be drawn: when exposed and when resized.
    std::function<void()> OnPaint;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QOpenGLContext> context_;
};
