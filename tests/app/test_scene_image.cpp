// The scene widgets of Wayland (the raster scene, and the GL widget it falls back to), driven on
// X11, where the server takes real pointer events: a click names the device pixel under the
// pointer and leaves the keyboard where it was; the raster scene shows the form's colour until
// its first frame, then the frame.
#include "Frame.h"
#include "Offscreen.h"
#include "SceneImage.h"
#include "SceneWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

TSceneImage* MakeRasterScene(QWidget* parent)
{
    return new TSceneImage(parent, std::make_unique<TSurfacelessContext>(1, 1, TFramebufferKind::Window));
}

// A window with a text field above a scene, as the form has its controls above the scene.
struct TSceneForm
{
    explicit TSceneForm(const std::function<TSceneSurface*(QWidget*)>& makeScene)
    {
        window.resize(420, 320);
        field = new QLineEdit(&window);
        field->setGeometry(10, 10, 200, 24);
        surface = makeScene(&window);
        scene = surface->Widget();
        scene->setGeometry(0, 40, 420, 280);
        QString failed;
        surface->MakeRenderContext(failed, nullptr);
    }
    ~TSceneForm() { surface->FreeRenderContext(nullptr); }
    QWidget window;
    QLineEdit* field;
    TSceneSurface* surface;
    QWidget* scene;
};

class SceneWidgets : public testing::TestWithParam<std::pair<const char*, std::function<TSceneSurface*(QWidget*)>>>
{
};

TEST_P(SceneWidgets, AClickThroughTheServerNamesItsDevicePixelAndLeavesTheKeyboard)
{
    TSceneForm form(GetParam().second);
    std::optional<QPoint> clicked;
    form.surface->OnClick = [&clicked](QPoint pixel) { clicked = pixel; };
    form.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    form.window.activateWindow();
    form.field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return QApplication::focusWidget() == form.field; }));

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int originX = 0;
    int originY = 0;
    Window child = 0;
    XTranslateCoordinates(display, static_cast<Window>(form.window.winId()), DefaultRootWindow(display), 0, 0, &originX,
                          &originY, &child);
    const qreal ratio = form.scene->devicePixelRatioF();
    // The scene starts 40 layout pixels down the window; the pointer stands on device pixels.
    const int sceneTop = qRound(40 * ratio);
    for (const QPoint device : {QPoint(0, 0), QPoint(37, 21), QPoint(301, 143)}) {
        clicked.reset();
        XTestFakeMotionEvent(display, DefaultScreen(display), originX + device.x(), originY + sceneTop + device.y(), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&clicked] { return clicked.has_value(); }, 2000)) << "no click arrived";
        EXPECT_EQ(*clicked, device) << "clicked " << clicked->x() << ", " << clicked->y();
        EXPECT_EQ(QApplication::focusWidget(), form.field) << "the click took the keyboard";
    }
    XCloseDisplay(display);
}

// A frame blended in linear light: in the raster scene's sRGB framebuffer, in the GL widget's
// through the sRGB detour. 9.2's red at alpha 0.5 over the background's full green stores 187 or
// 188 of green (Encode(0.5) = 0.7354); the background stays (255, 255, 230).
TEST_P(SceneWidgets, AFrameBlendedInLinearLight)
{
    TSceneForm form(GetParam().second);
    form.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.surface->IsShown(); }));
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = 2;
    TBlendSetup blend;
    blend.Srgb = true;
    QImage frame;
    // The GL widget draws once Qt has initialised it and painted it first, after the show; a
    // repaint asked for in every turn of the event loop would hold that back.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QTest::qWait(50);
        return form.surface->DrawNow([&](const TFrameTarget& target) {
            TFrameTarget withoutText = target;
            withoutText.Text = false;
            RenderFrame(state, {0, 10, 0, 0}, *target.Objects, withoutText, blend);
            frame = form.surface->ReadBackBuffer();
        });
    }));
    ASSERT_FALSE(frame.isNull());
    // (-3, -3) of the plane z = 0, in the red triangle alone.
    const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);
    const double ndcX = f * -3.0 / 30.0 / (static_cast<double>(frame.width()) / frame.height());
    const double ndcY = f * -3.0 / 30.0;
    const QPoint red(static_cast<int>((ndcX + 1) / 2 * frame.width()), static_cast<int>((1 - ndcY) / 2 * frame.height()));
    const QColor observed = frame.pixelColor(red);
    EXPECT_EQ(observed.red(), 255);
    EXPECT_GE(observed.green(), 187) << "observed " << observed.green();
    EXPECT_LE(observed.green(), 188) << "observed " << observed.green();
    EXPECT_EQ(frame.pixelColor(2, 2), QColor(255, 255, 230));
}

INSTANTIATE_TEST_SUITE_P(OfWayland, SceneWidgets,
                         testing::Values(std::pair{"raster", std::function<TSceneSurface*(QWidget*)>(MakeRasterScene)},
                                         std::pair{"GL", std::function<TSceneSurface*(QWidget*)>(
                                                             [](QWidget* parent) { return new TSceneWidget(parent); })}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(RasterScene, ShowsTheFormsColourUntilItsFirstFrameThenTheFrame)
{
    TSceneForm form(MakeRasterScene);
    form.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    const QImage before = form.scene->grab().toImage();
    ASSERT_FALSE(before.isNull());
    const QColor formColour = form.window.palette().window().color();
    EXPECT_EQ(before.pixelColor(before.width() / 2, before.height() / 2), formColour);

    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.surface->IsShown(); }));
    const bool drawn = form.surface->DrawNow([](const TFrameTarget&) {
        glClearColor(0.2F, 0.4F, 0.6F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    ASSERT_TRUE(drawn);
    const QImage after = form.scene->grab().toImage();
    // 0.2, 0.4 and 0.6 of 255, rounded as GL stores them.
    EXPECT_EQ(after.pixelColor(after.width() / 2, after.height() / 2), QColor(51, 102, 153));
}

} // namespace
