// The GL surface under the form's controls: a native GL window on X11, a raster widget fed by a surfaceless context on Wayland.
#pragma once

#include "Frame.h"

#include <QImage>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QSurfaceFormat>
#include <QWidget>

#include <cmath>
#include <functional>

// What the form needs of its scene, whichever surface draws it. Each calls the one frame routine
// through DrawNow; nothing else differs between them.
class TSceneSurface
{
public:
    virtual ~TSceneSurface() = default;

    // The format asked for: compatibility profile, double buffer, depth buffer, no alpha.
    static QSurfaceFormat RequestedFormat();

    // The widget that fills the client area below the control groups.
    virtual QWidget* Widget() = 0;
    // Whether the scene is a native window of its own, above which only native controls show.
    virtual bool NeedsNativeControls() const = 0;
    // Makes the context and runs setUp with it current, now or as soon as the surface can have
    // one. Returns false, with what failed, when no usable context can be made.
    virtual bool MakeRenderContext(QString& whatFailed, const std::function<void()>& setUp) = 0;
    // Deletes the context; it is current while it goes, so GL objects can be released first. The
    // context's own objects (Objects) go with it.
    virtual void FreeRenderContext(const std::function<void()>& releaseWithContextCurrent) = 0;
    virtual bool HasContext() const = 0;
    // The owner of the objects of the surface's context as it is now; null without one. A GL
    // widget's context is made anew when it moves to another window, and has an owner of its own.
    virtual TContextObjects* Objects() const = 0;

    // Whether the surface is on the screen, so that a frame drawn now would be seen.
    virtual bool IsShown() const = 0;
    virtual qreal PixelRatio() const = 0;
    virtual QSize LogicalSize() const = 0;
    // Draws a frame now and shows it at once: makes the context current, calls frame with the
    // drawable's size, then swaps or composes. False, without calling frame, when it cannot draw.
    virtual bool DrawNow(const std::function<void(const TFrameTarget&)>& frame) = 0;
    // The picture just drawn, as it goes to the screen; only from within DrawNow's frame.
    virtual QImage ReadBackBuffer() const = 0;

    // Called whenever the surface must be drawn anew: when exposed and when resized.
    std::function<void()> OnPaint;
    // Called for a press of the left mouse button with its device pixel of the drawable, from the
    // top left. Unset, the surface passes mouse events on as it would without this.
    std::function<void(QPoint)> OnClick;

protected:
    // Whether the window holding widget is exposed, as Qt's window and as its platform window. On
    // Wayland the platform window hides itself as soon as a frame callback is 100 ms late, and
    // keeps every buffer until the compositor answers; QWindow hears of it only when its event
    // queue is next read, so a tick in between would draw a frame that nobody sees.
    static bool WidgetIsShown(const QWidget& widget);

    // TakeClick for a widget of the window: from the position in the window, which Qt keeps as
    // the server gave it; the position in the widget comes rounded to a whole layout pixel, a
    // device pixel off at a scale of 1.5.
    bool TakeWidgetClick(const QMouseEvent& event, const QWidget& widget) const
    {
        const QPointF inWidget = event.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
        return event.button() == Qt::LeftButton && TakeClick(inWidget, widget.devicePixelRatioF());
    }
    // Hands a press to OnClick; false, for the surface's default handling, when it is unset.
    bool TakeClick(const QPointF& logical, qreal pixelRatio) const
    {
        if (!OnClick)
            return false;
        // The pointer stands on a device pixel, which Qt hands on divided by the ratio: at 1.5, 127
        // comes back as 126.99999. The pixel that holds the point, up to such a rounding error.
        const auto device = [pixelRatio](qreal value) { return static_cast<int>(std::floor(value * pixelRatio + 1e-3)); };
        OnClick(QPoint(device(logical.x()), device(logical.y())));
        return true;
    }
};

// The surface for the platform Qt runs on, placed in parent.
TSceneSurface* MakeSceneSurface(QWidget* parent);
