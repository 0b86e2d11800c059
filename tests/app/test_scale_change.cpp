// The window moved to a screen of another scale while it runs: the scene's glyphs are rasterised
// anew for the new scale at the next frame, as they are at the start.
#include "ErrorBoxes.h"
#include "PixelProbe.h"
#include "ShownForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <gtest/gtest.h>


#include <fontconfig/fontconfig.h>

namespace {

class ScaleChange : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        form->resize(700, 560);
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->size() == QSize(700, 560) && form->Surface()->IsShown(); }));
    }
    // The screen goes back to scale 1 for the next test.
    void TearDown() override
    {
        QHighDpiScaling::setScreenFactor(form->screen(), 1.0);
        ShownFormTest::TearDown();
    }
};

TEST_F(ScaleChange, TitleGlyphsFollowANewScaleWhileTheWindowRuns)
{
    ASSERT_EQ(form->Surface()->PixelRatio(), 1.0);
    const int before = TitleInkHeight(form->GrabFramebuffer());
    ASSERT_GT(before, 10);

    // What Qt does when the window reaches a screen of twice the density.
    QHighDpiScaling::setScreenFactor(form->screen(), 2.0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Surface()->PixelRatio() == 2.0 && form->Surface()->IsShown(); }));
    QTest::qWait(300);  // the window takes its new size in device pixels
    // The top row is left out: after the change the drawable may be a row lower than its size in
    // layout pixels times the scale, and reads back black there.
    const QImage picture = form->GrabFramebuffer();
    const int after = TitleInkHeight(picture.copy(0, 1, picture.width(), picture.height() - 1));
    EXPECT_NEAR(after, 2 * before, 1.0) << "the title's glyphs were not rasterised for the new scale";
}

// Fonts that cannot be built for the new scale are reported as at the start: one error box.
TEST_F(ScaleChange, FontsMissingAtANewScaleAreShownInABox)
{
    TErrorBoxes boxes;
    const QStringList& boxTexts = boxes.Texts;

    // No font at all from now on, as when the fonts are removed while the program runs.
    FcConfig* installed = FcConfigReference(nullptr);
    FcConfig* empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    QHighDpiScaling::setScreenFactor(form->screen(), 2.0);
    const bool shown = QTest::qWaitFor([&boxTexts] { return !boxTexts.isEmpty(); }, 5000);
    FcConfigSetCurrent(installed);
    FcConfigDestroy(installed);
    FcConfigDestroy(empty);
    ASSERT_TRUE(shown) << "no error box";
    EXPECT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts.front().contains("Arial")) << boxTexts.front().toStdString();
}

} // namespace
