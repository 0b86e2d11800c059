// The window on a scaled screen, as QT_SCALE_FACTOR in the test's environment makes it: the
// scene's text and lines grow with the controls around them.
#include "Offscreen.h"
#include "PixelProbe.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// Xlib defines macros such as None and Bool, so it comes after Qt and the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// The form shown at 700 x 560 logical pixels, whatever the screen, once its surface shows.
void ShowAt700By560(TForm1& form)
{
    form.showMaximized();
    form.resize(700, 560);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Surface()->IsShown() && form.size() == QSize(700, 560); }));
}

TEST(HighDpi, SceneTextAndLinesFollowTheDevicePixelRatio)
{
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR above 1";
    ViewState = TViewState{};
    TForm1 form;
    ShowAt700By560(form);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_DOUBLE_EQ(form.Surface()->PixelRatio(), scale);
    form.CheckBox1->click();
    ASSERT_TRUE(ViewState.AxesOn);

    const QImage window = form.GrabFramebuffer();
    const QSize logical = form.Surface()->LogicalSize();
    ASSERT_EQ(window.size(), QSize(qRound(logical.width() * scale), qRound(logical.height() * scale)));

    // The same view at scale 1 and the same size in pixels of the layout.
    TViewState state;
    TOffscreenRenderer single(logical.width(), logical.height(), state, 1.0);
    state.AxesOn = true;
    const QImage reference = single.Render(state, {1, 0, 0, 0});

    EXPECT_NEAR(TitleInkHeight(window), scale * TitleInkHeight(reference), 1.0) << "the title's glyphs";
    const int referenceLine = RedLineThickness(reference, logical.width() / 2 + 10);
    EXPECT_EQ(referenceLine, 2);
    EXPECT_NEAR(RedLineThickness(window, window.width() / 2 + qRound(10 * scale)), scale * referenceLine, 1.0)
        << "the axes' width";
}

// A click through the X server, whose pointer moves in device pixels, chooses the device pixel of
// the drawable under the pointer, at every offset tried.
TEST(HighDpi, ClicksChooseTheDevicePixelUnderThePointer)
{
    ViewState = TViewState{};
    TForm1 form;
    ShowAt700By560(form);
    if (testing::Test::HasFatalFailure())
        return;
    form.EnablePixelHistory();
    // On a screen this small the history window finds no free place and covers part of the form:
    // put it small into the screen's top right corner, away from the clicks, as a user would.
    const QRect screen = form.screen()->availableGeometry();
    form.PixelHistoryWindow()->setGeometry(screen.right() - 320, screen.top() + 40, 300, 150);
    form.activateWindow();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Where the drawable begins on the screen, in device pixels, as the server knows it.
    QWindow* surfaceWindow = dynamic_cast<QWindow*>(form.Surface());
    const WId drawable = surfaceWindow != nullptr ? surfaceWindow->winId() : form.Surface()->Widget()->winId();
    int originX = 0;
    int originY = 0;
    Window child = 0;
    XTranslateCoordinates(display, static_cast<Window>(drawable), DefaultRootWindow(display), 0, 0, &originX, &originY, &child);
    const QSize device = form.Surface()->LogicalSize() * form.Surface()->PixelRatio();
    // Offsets below the control groups and away from the history window, at many remainders of
    // the scale.
    const qreal ratio = form.Surface()->PixelRatio();
    ASSERT_GE(device.height(), qRound(500 * ratio));
    for (int step = 0; step < 24; ++step) {
        const QPoint offset(qRound(60 * ratio) + 37 * step % 101, qRound(420 * ratio) + 53 * step % 97);
        XTestFakeMotionEvent(display, DefaultScreen(display), originX + offset.x(), originY + offset.y(), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        ASSERT_TRUE(QTest::qWaitFor([&form, offset] { return form.ChosenPixel() && *form.ChosenPixel() == offset; }, 2000))
            << "device pixel " << offset.x() << ", " << offset.y() << ": chose "
            << (form.ChosenPixel() ? form.ChosenPixel()->x() : -1) << ", " << (form.ChosenPixel() ? form.ChosenPixel()->y() : -1);
    }
    XCloseDisplay(display);
}

} // namespace
