// Without any GL context: one error box while the window is made, then a window that works.
#include "ErrorBoxes.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Creates the form where Qt has no GL integration and checks that only the picture is lost: one
// error box appears during construction, then clicks, timer ticks and the menu command still work,
// and no second box follows.
TEST(NoGLContext, OneErrorBoxThenAWorkingWindow)
{
    ASSERT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "none") << "run with QT_XCB_GL_INTEGRATION=none";
    // Has to exist before the form, because the box already appears inside the constructor.
    TErrorBoxes boxes;
    const QStringList& boxTexts = boxes.Texts;

    auto form = std::make_unique<TForm1>();
    ASSERT_EQ(boxTexts.size(), 1) << "one box while the form is created";
    EXPECT_TRUE(boxTexts.front().startsWith("Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen\n"))
        << boxTexts.front().toStdString();
    EXPECT_TRUE(boxTexts.front().contains("OpenGL")) << "and it says what failed";
    EXPECT_FALSE(form->Surface()->HasContext());
    EXPECT_EQ(form->Panel2->geometry(), QRect(381, 185, 193, 145));

    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(350);  // timer ticks run frames that have nothing to draw with
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(ViewState.AxesOn);
    QTest::mouseClick(form->RadioGroup1->Item(3), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(ViewState.Rotating);
    form->Wert1->Editor()->setText("12");
    // Both values are changed by timer frames, so this shows that ticks still read the fields and
    // turn the angle without a context.
    ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Value1 == 12 && ViewState.Angle > 0.0F; }));
    EXPECT_TRUE(form->GrabFramebuffer().isNull());

    form->Ende1->trigger();
    EXPECT_FALSE(form->isVisible());
    form.reset();
    EXPECT_EQ(TForm1::DestroyCount, 1);
    EXPECT_EQ(boxTexts.size(), 1);
}
