// The requested format and the choice of surface by platform.
#include "SceneSurface.h"

#include "SceneWidget.h"
#include "SceneWindow.h"

#include <QGuiApplication>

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

TSceneSurface* MakeSceneSurface(QWidget* parent)
{
    // Qt 6.4 on Wayland leaves a GL window in a container unmapped (a sub-surface without a
    // buffer, never exposed again), so the scene is a GL widget there. On X11 the native window
    // is swapped directly, where a widget would recompose the whole form at every frame.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return new TSceneWidget(parent);
    return new TSceneWindow(parent);
}
