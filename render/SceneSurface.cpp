// The requested format and the choice of surface by platform.
#include "SceneSurface.h"

#include "Language.h"
#include "Offscreen.h"
#include "SceneImage.h"
#include "SceneWidget.h"
#include "SceneWindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <cstdio>

QSurfaceFormat TSceneSurface::RequestedFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(32);
    format.setStencilBufferSize(0);
    return format;
}

bool TSceneSurface::WidgetIsShown(const QWidget& widget)
{
    const QWindow* topLevel = widget.window()->windowHandle();
    return widget.isVisible() && topLevel != nullptr && topLevel->isExposed() && topLevel->handle() != nullptr &&
           topLevel->handle()->isExposed() && !widget.size().isEmpty();
}

TSceneSurface* MakeSceneSurface(QWidget* parent)
{
    // On X11 the native window is swapped directly. Qt 6.4 on Wayland leaves a GL window in a
    // container unmapped (a sub-surface without a buffer, never exposed again), and a GL widget
    // makes Qt compose the whole window through GL at every frame, some 60 ms of a software
    // renderer's time at 1920 x 1080; a frame drawn offscreen and read back costs a tenth of that.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return new TSceneWindow(parent);
    try {
        return new TSceneImage(parent, std::make_unique<TSurfacelessContext>(1, 1, TFramebufferKind::Window));
    } catch (const OffscreenError& error) {
        // The one line the window ever logs: a user on the slow path deserves to know why.
        const QString line = Translated("Errors", "Die Szene wird \u00fcber ein langsameres OpenGL-Widget gezeigt: %1")
                                 .arg(QString::fromStdString(error.what()));
        std::fprintf(stderr, "morventa: %s\n", line.toLocal8Bit().constData());
        return new TSceneWidget(parent);
    }
}
