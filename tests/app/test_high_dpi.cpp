// The window on a scaled screen, as QT_SCALE_FACTOR in the test's environment makes it: the
// scene's text and lines grow with the controls around them.
#include "Offscreen.h"
#include "PixelProbe.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(HighDpi, SceneTextAndLinesFollowTheDevicePixelRatio)
{
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(scale, 1.0) << "run with QT_SCALE_FACTOR above 1";
    ViewState = TViewState{};
    TForm1 form;
    form.showMaximized();
    form.resize(700, 560);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Surface()->IsShown() && form.size() == QSize(700, 560); }));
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

} // namespace
