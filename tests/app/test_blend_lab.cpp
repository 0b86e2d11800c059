// The window "Mischlabor": its controls change only the form's blend set-up, the next frame
// follows it in the window itself, with the keyboard alone and in English too.
#include "ShownForm.h"

#include "BlendLabWindow.h"
#include "OitMethods.h"
#include "PixelHistoryWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTableWidget>

#include <cmath>
#include <functional>

#include "ServerInput.h"

namespace {

class BlendLabTest : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        form->EnableBlendLab();
        lab = form->BlendLabWindow();
        ASSERT_NE(lab, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
        WaitForTheDock(*form);
    }

    // The colour of the form's frame at a logical point of the scene, drawn now.
    QRgb FramePixel(QPoint logical)
    {
        const QImage frame = form->GrabFramebuffer();
        const qreal ratio = form->Surface()->PixelRatio();
        return frame.pixel(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    }

    // In 9.2, (-3, -3) of the plane z = 0 lies in the red triangle alone: its logical pixel.
    QPoint RedAlone() const
    {
        const QSize size = form->Surface()->LogicalSize();
        const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);
        const double aspect = static_cast<double>(size.width()) / size.height();
        const double ndcX = f * -3.0 / 30.0 / aspect;
        const double ndcY = f * -3.0 / 30.0;
        return {static_cast<int>((ndcX + 1) / 2 * size.width()), static_cast<int>((1 - ndcY) / 2 * size.height())};
    }

    TBlendLabWindow* lab = nullptr;
};

TEST_F(BlendLabTest, AToolWindowOfTheFormWithItsMenuCommand)
{
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("Mischlabor"));
    EXPECT_EQ(lab->parentWidget(), form.get()) << "it ends with the form";
    EXPECT_EQ(form->dockWidgetArea(lab), Qt::RightDockWidgetArea) << "docked beside the scene";
    ASSERT_NE(form->BlendLabAction(), nullptr);
    ASSERT_NE(form->ToolsMenu(), nullptr);
    EXPECT_TRUE(form->ToolsMenu()->actions().contains(form->BlendLabAction()));
    lab->close();
    EXPECT_FALSE(lab->isVisible());
    form->BlendLabAction()->trigger();
    EXPECT_TRUE(lab->isVisible());
}

// Each control sets its part of the set-up, draws no frame, and the rest stays as it was.
TEST_F(BlendLabTest, EachControlChangesItsPartAndDrawsNothing)
{
    struct Case
    {
        const char* Name;
        std::function<void(TBlendLabWindow&)> Act;
        std::function<void(TBlendSetup&)> Expected;  // applied to the default set-up
    };
    const auto choose = [](QComboBox* box, int code) { box->setCurrentIndex(box->findData(code)); };
    const Case cases[] = {
        {"source factor", [&](TBlendLabWindow& w) { choose(w.SourceColour, GL_ONE); },
         [](TBlendSetup& s) { s.Colour.Source = GL_ONE; }},
        {"destination factor", [&](TBlendLabWindow& w) { choose(w.DestinationColour, GL_DST_ALPHA); },
         [](TBlendSetup& s) { s.Colour.Destination = GL_DST_ALPHA; }},
        {"alpha's source factor", [&](TBlendLabWindow& w) { choose(w.SourceAlpha, GL_ZERO); },
         [](TBlendSetup& s) { s.Alpha = TBlendFactors{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}; }},
        {"equation", [&](TBlendLabWindow& w) { choose(w.Equation, GL_FUNC_REVERSE_SUBTRACT); },
         [](TBlendSetup& s) { s.Equation = GL_FUNC_REVERSE_SUBTRACT; }},
        {"alpha's equation", [&](TBlendLabWindow& w) { choose(w.EquationAlpha, GL_MAX); },
         [](TBlendSetup& s) { s.EquationAlpha = GL_MAX; }},
        {"constant blue", [](TBlendLabWindow& w) { w.Constant[2]->setValue(0.4); },
         [](TBlendSetup& s) { s.Constant[2] = 0.4F; }},
        {"premultiplied", [](TBlendLabWindow& w) { w.Premultiplied->setChecked(true); },
         [](TBlendSetup& s) {
             s.Premultiplied = true;
             s.Colour = PremultipliedFactors;
         }},
        {"depth writes", [](TBlendLabWindow& w) { w.DepthWrite->setChecked(false); },
         [](TBlendSetup& s) { s.DepthWrite = false; }},
        {"order", [&](TBlendLabWindow& w) { choose(w.Order, 1); }, [](TBlendSetup& s) { s.Sorted = true; }},
        {"sRGB", [](TBlendLabWindow& w) { w.Srgb->setChecked(true); }, [](TBlendSetup& s) { s.Srgb = true; }},
        // A method's item carries its code times 100, plus the equation for weighted blending.
        {"peeling, 4 passes", [&](TBlendLabWindow& w) { choose(w.Method, 200); },
         [](TBlendSetup& s) { s.Oit = {TOitMethod::Peel, 4}; }},
        {"weighted, equation 10", [&](TBlendLabWindow& w) { choose(w.Method, 410); },
         [](TBlendSetup& s) { s.Oit = {TOitMethod::Weighted, 10}; }},
        {"lists of 8", [&](TBlendLabWindow& w) { choose(w.Method, 500); w.MethodNumber->setValue(8); },
         [](TBlendSetup& s) { s.Oit = {TOitMethod::Lists, 8}; }},
    };
    for (const Case& given : cases) {
        form->BlendSetup = TBlendSetup{};
        lab->ShowSetup();
        const int frames = form->FramesDrawn();
        given.Act(*lab);
        TBlendSetup expected;
        given.Expected(expected);
        EXPECT_TRUE(form->BlendSetup == expected) << given.Name;
        EXPECT_EQ(form->FramesDrawn(), frames) << given.Name << ": a handler drew a frame";
    }
    // Premultiplied colours keep their factors: the colour's own choice is off until it is.
    form->BlendSetup = TBlendSetup{};
    lab->ShowSetup();
    lab->Premultiplied->setChecked(true);
    EXPECT_FALSE(lab->SourceColour->isEnabled());
    lab->Premultiplied->setChecked(false);
    EXPECT_TRUE(lab->SourceColour->isEnabled());
    EXPECT_TRUE(form->BlendSetup == TBlendSetup{});
    // Back to the examples' own set-up with one button.
    lab->Srgb->setChecked(true);
    for (QAbstractButton* button : lab->findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(button) == nullptr)
            button->click();
    EXPECT_TRUE(form->BlendSetup == TBlendSetup{});
    EXPECT_FALSE(lab->Srgb->isChecked());
    // The example box reaches the planes, which the menus do not offer.
    lab->Example->setCurrentIndex(lab->Example->findData(21));
    EXPECT_EQ(ViewState.Fall, 21);
}

// The student's choices survive what does not undo them: premultiplied colours on and off again,
// and an alpha factor left "as the colour" follows the colour's factor chosen later.
TEST_F(BlendLabTest, ChoicesWaitAndComeBack)
{
    const auto choose = [](QComboBox* box, int code) { box->setCurrentIndex(box->findData(code)); };
    choose(lab->SourceColour, GL_ONE);
    choose(lab->DestinationColour, GL_ZERO);
    lab->Premultiplied->setChecked(true);
    EXPECT_EQ(form->BlendSetup.Colour, (TBlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    lab->Premultiplied->setChecked(false);
    EXPECT_EQ(form->BlendSetup.Colour, (TBlendFactors{GL_ONE, GL_ZERO})) << "unticking lost the chosen factors";
    EXPECT_EQ(lab->DestinationColour->currentData().toInt(), GL_ZERO);

    choose(lab->SourceAlpha, GL_ZERO);
    ASSERT_TRUE(form->BlendSetup.Alpha.has_value());
    EXPECT_EQ(*form->BlendSetup.Alpha, (TBlendFactors{GL_ZERO, GL_ZERO}));
    choose(lab->DestinationColour, GL_ONE_MINUS_SRC_COLOR);
    EXPECT_EQ(*form->BlendSetup.Alpha, (TBlendFactors{GL_ZERO, GL_ONE_MINUS_SRC_COLOR}))
        << "the destination alpha factor froze at the colour's former one";
    EXPECT_EQ(lab->DestinationAlpha->currentIndex(), 0) << "it still reads \"wie die Farbe\"";
    lab->Premultiplied->setChecked(true);
    EXPECT_EQ(*form->BlendSetup.Alpha, (TBlendFactors{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
}

// The title the window system shows for the form: _NET_WM_NAME on X11.
QString ShownTitle(QWidget& window)
{
    if (!OnX11())
        return window.windowTitle();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, static_cast<Window>(window.winId()), XInternAtom(display, "_NET_WM_NAME", False), 0,
                           1024, False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    XCloseDisplay(display);
    return title;
}

// The title says, while it lasts, that the set-up is not the examples' own, and in which parts;
// a change of example keeps it, the lab's button takes it back.
TEST_F(BlendLabTest, TheTitleNamesASetupThatIsNotTheExamples)
{
    const auto choose = [](QComboBox* box, int code) { box->setCurrentIndex(box->findData(code)); };
    const auto reset = [this] {
        for (QAbstractButton* button : lab->findChildren<QAbstractButton*>())
            if (qobject_cast<QCheckBox*>(button) == nullptr)
                button->click();
    };
    struct Case
    {
        const char* What;
        std::function<void()> Act;
        const char* Title;
    };
    const Case cases[] = {
        {"the examples' own", [] {}, "Projekt MORVENTA"},
        {"sRGB", [&] { lab->Srgb->setChecked(true); },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: in linearem Licht (sRGB)"},
        {"another example", [&] { form->Fall11->trigger(); },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: in linearem Licht (sRGB)"},
        {"factors and depth", [&] {
             choose(lab->SourceColour, GL_ONE);
             lab->DepthWrite->setChecked(false);
         },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: Farbe one, one-minus-src-alpha; Tiefe nicht schreiben; in "
         "linearem Licht (sRGB)"},
        {"the constant colour", [&] {
             reset();
             lab->Constant[0]->setValue(0.25);
         },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: konstante Farbe 0,25 / 0,00 / 0,00 / 0,00"},
        {"a method", [&] {
             reset();
             choose(lab->Method, static_cast<int>(TOitMethod::Weighted) * 100 + 7);
         },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: Gewichtetes Mischen (McGuire und Bavoil 2013) (weighted:7)"},
        // The method's passes take no depth writes: the frame uses none to name.
        {"depth writes beside the method", [&] { lab->DepthWrite->setChecked(false); },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: Gewichtetes Mischen (McGuire und Bavoil 2013) (weighted:7)"},
        // In linear light the frame draws as drawn, and the method is not named.
        {"sRGB beside the method", [&] { lab->Srgb->setChecked(true); },
         "Projekt MORVENTA \u2013 Mischung ge\u00e4ndert: Tiefe nicht schreiben; in linearem Licht (sRGB)"},
        {"back to the examples' own", reset, "Projekt MORVENTA"},
    };
    for (const Case& given : cases) {
        given.Act();
        const QString expected = QString::fromUtf8(given.Title);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownTitle(*form) == expected; }, 2000))
            << given.What << ": \"" << ShownTitle(*form).toStdString() << "\"";
    }
}

// The window's frame blends as the set-up says: on X11 through the sRGB detour, on Wayland in the
// surfaceless framebuffer. Full red at alpha 0.5 over the background's full green: 127 or 128 as
// stored, 187 or 188 in linear light; the background stays (255, 255, 230). With dst-alpha, zero
// a colour passes whole, since destination alpha reads 1 in the window too.
TEST_F(BlendLabTest, TheWindowsFrameFollowsTheSetup)
{
    ViewState.Fall = 2;
    form->Wert1->SetValue(10);
    form->Wert2->SetValue(0);
    form->Wert3->SetValue(0);
    const QPoint red = RedAlone();
    const QRgb stored = FramePixel(red);
    EXPECT_GE(qGreen(stored), 127);
    EXPECT_LE(qGreen(stored), 128);
    lab->Srgb->setChecked(true);
    const QRgb linear = FramePixel(red);
    EXPECT_GE(qGreen(linear), 187) << "observed " << qGreen(linear);
    EXPECT_LE(qGreen(linear), 188) << "observed " << qGreen(linear);
    EXPECT_EQ(qRed(linear), 255);
    EXPECT_EQ(FramePixel({3, form->Surface()->LogicalSize().height() - 3}) & 0xFFFFFF, 0xFFFFE6U)
        << "the background as it was";
    lab->Srgb->setChecked(false);

    lab->DestinationColour->setCurrentIndex(lab->DestinationColour->findData(GL_ZERO));
    lab->SourceColour->setCurrentIndex(lab->SourceColour->findData(GL_DST_ALPHA));
    form->Wert1->SetValue(6);
    EXPECT_EQ(FramePixel(red) & 0xFFFFFF, 0xFF0000U) << "dst-alpha reads 1: red passes whole";
}

// A method whose program the driver refuses (its source broken on purpose) does not draw: the lab
// says so in one line, naming the method and the driver's first log line, and the window draws the
// examples' frame; another method draws again, and the line goes. The refusal is the window
// context's, which tries a program once.
TEST_F(BlendLabTest, ARefusedProgramIsSaidInTheLab)
{
    ViewState.Fall = ExampleCode("planes");
    lab->Example->setCurrentIndex(lab->Example->findData(ExampleCode("planes")));
    form->Wert1->SetValue(8);
    form->Wert2->SetValue(12);
    form->Wert3->SetValue(16);
    const QImage asDrawn = form->GrabFramebuffer();
    EXPECT_FALSE(lab->ProgramFailure->isVisible());
    ReplaceProgramSource(TProgram::PeelTake, "void main() { broken }\n");
    lab->Method->setCurrentIndex(lab->Method->findData(static_cast<int>(TOitMethod::Peel) * 100));
    ASSERT_EQ(form->BlendSetup.Oit, (TOitSetup{TOitMethod::Peel, 4}));
    const QImage refused = form->GrabFramebuffer();
    ReplaceProgramSource(TProgram::PeelTake, std::nullopt);
    EXPECT_TRUE(lab->ProgramFailure->isVisible());
    const QString line = lab->ProgramFailure->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Die Methode peel:4 zeichnet nicht, denn der Treiber lehnt ihr Fragmentprogramm ab: 0:1(")))
        << line.toStdString();
    EXPECT_FALSE(line.contains('\n')) << line.toStdString();
    // The server answers the window's new size when it comes to it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return lab->height() >= lab->layout()->totalHeightForWidth(lab->width()); }))
        << "the line has the room it wraps to: " << lab->height() << " of "
        << lab->layout()->totalHeightForWidth(lab->width()) << " pixels";
    EXPECT_TRUE(refused == asDrawn) << "the examples' frame, not a part of the method's";
    // The title names what the frame draws: not the refused method.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->windowTitle().contains(QStringLiteral("peel:4")); }))
        << form->windowTitle().toStdString();
    lab->Method->setCurrentIndex(lab->Method->findData(static_cast<int>(TOitMethod::Weighted) * 100 + 7));
    const QImage weighted = form->GrabFramebuffer();
    EXPECT_FALSE(lab->ProgramFailure->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->windowTitle().contains(QStringLiteral("weighted:7")); }))
        << "a method that draws is named: " << form->windowTitle().toStdString();
    EXPECT_FALSE(weighted == asDrawn) << "weighted blending draws the planes otherwise";
}

// The window's context takes its objects along: what its frames made (the fonts, the methods'
// programs and targets, the sRGB program) is held while the form lives and gone with it.
TEST_F(BlendLabTest, TheWindowsObjectsGoWithItsContext)
{
    ViewState.Fall = ExampleCode("9.4");
    form->Wert1->SetValue(10);
    for (const int method : {200, 300, 407, 500}) {
        lab->Method->setCurrentIndex(lab->Method->findData(method));
        form->GrabFramebuffer();
    }
    lab->Method->setCurrentIndex(lab->Method->findData(static_cast<int>(TOitMethod::Drawn) * 100));
    lab->Srgb->setChecked(true);
    form->GrabFramebuffer();
    ASSERT_NE(form->Surface()->Objects(), nullptr);
    const int windows = static_cast<int>(form->Surface()->Objects()->Held().size());
    // Two fonts, nine programs of the methods and the sRGB one, and the methods' targets.
    EXPECT_GE(windows, 2 + 10 + 10) << "observed " << windows;
    const int held = TContextObjects::HeldInProcess();
    form.reset();
    EXPECT_EQ(TContextObjects::HeldInProcess(), held - windows);
}

// The history window replays the frame with the lab's set-up and shows that arithmetic.
TEST_F(BlendLabTest, ThePixelHistoryShowsTheChosenArithmetic)
{
    form->EnablePixelHistory();
    WaitForTheDock(*form);
    ViewState.Fall = 2;
    form->Wert1->SetValue(10);
    lab->SourceColour->setCurrentIndex(lab->SourceColour->findData(GL_ONE));
    lab->DestinationColour->setCurrentIndex(lab->DestinationColour->findData(GL_ONE));
    const QPoint red = RedAlone();
    form->Surface()->OnClick(red * form->Surface()->PixelRatio());
    TPixelHistoryWindow* history = form->PixelHistoryWindow();
    ASSERT_TRUE(QTest::qWaitFor([history] { return history->Shown() && !history->Shown()->Fragments.empty(); }, 20000));
    EXPECT_TRUE(history->Shown()->Blend == form->BlendSetup);
    const QTableWidget* table = history->Table();
    QString mixing;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->horizontalHeaderItem(column)->text() == QStringLiteral("Mischung"))
            mixing = table->item(0, column)->text();
    // one, one over (255, 255, 230): red's share 255 and the background's whole, clamped.
    EXPECT_TRUE(mixing.startsWith(QStringLiteral("1,000 \u00b7 (255, 0, 0) + 1,000 \u00b7 (255, 255, 230)")))
        << mixing.toStdString();
    EXPECT_EQ(history->Shown()->Final, (TRgb{255, 255, 230}));
}

// Tab reaches every control in order, each named for a screen reader, and keys change them.
TEST_F(BlendLabTest, TabReachesEveryNamedControlAndKeysChangeThem)
{
    lab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lab));
    lab->SourceColour->setFocus();
    QList<QWidget*> controls{lab->SourceColour, lab->DestinationColour, lab->SourceAlpha, lab->DestinationAlpha,
                             lab->Equation, lab->EquationAlpha};
    for (QDoubleSpinBox* spin : lab->Constant)
        controls << spin;
    controls << lab->Premultiplied << lab->DepthWrite << lab->Order << lab->Srgb;
    QList<QWidget*> reached;
    for (int step = 0; step < 40 && reached.size() < controls.size(); ++step) {
        QWidget* focused = QApplication::focusWidget();
        while (focused != nullptr && !controls.contains(focused))
            focused = focused->parentWidget();
        if (focused != nullptr && !reached.contains(focused))
            reached << focused;
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* control : controls) {
        EXPECT_TRUE(reached.contains(control)) << control->accessibleName().toStdString() << " is not reached by Tab";
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << "a control without a name";
    }
    // A key changes the focused control's part: down in the equation box, space on sRGB.
    lab->Equation->setFocus();
    QTest::keyClick(lab->Equation, Qt::Key_Down);
    EXPECT_EQ(form->BlendSetup.Equation, GL_FUNC_SUBTRACT);
    lab->Srgb->setFocus();
    QTest::keyClick(lab->Srgb, Qt::Key_Space);
    EXPECT_TRUE(form->BlendSetup.Srgb);
}

// The constant colour's boxes in each language: its decimal sign on show, and a number typed key by
// key through the server, where no keystroke is written back under the cursor. Under Weston, which
// has no input devices, the same keys go to the box through Qt.
struct DecimalCase
{
    TLanguage Language;
    const char* Shown;  // 0.5 as the box shows it
    const char* Typed;
    float Value;
};

class ConstantBoxes : public BlendLabTest, public testing::WithParamInterface<DecimalCase>
{
protected:
    void SetUp() override
    {
        InstallLanguage(GetParam().Language);
        BlendLabTest::SetUp();
    }
    void TearDown() override
    {
        BlendLabTest::TearDown();
        InstallLanguage(TLanguage::German);
    }
};

TEST_P(ConstantBoxes, ShowTheLanguagesDecimalSignAndTakeWhatIsTyped)
{
    const DecimalCase& given = GetParam();
    form->BlendSetup.Constant = {0.5F, 0.0F, 0.0F, 0.0F};
    lab->ShowSetup();
    EXPECT_EQ(lab->Constant[0]->text().toStdString(), given.Shown);

    QDoubleSpinBox* box = lab->Constant[3];
    lab->activateWindow();
    if (OnX11()) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(lab));
    }
    box->setFocus();
    box->selectAll();
    const QString typed = QString::fromUtf8(given.Typed);
    if (OnX11())
        KeysThroughTheServer(KeysOf(typed));
    else
        QTest::keyClicks(box, typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == typed; }, 2000))
        << "the box shows \"" << box->text().toStdString() << "\" after typing \"" << given.Typed << "\"";
    EXPECT_EQ(form->BlendSetup.Constant[3], given.Value) << "the set-up follows each keystroke";
    EXPECT_EQ(form->BlendSetup.Constant[0], 0.5F);
}

INSTANTIATE_TEST_SUITE_P(Languages, ConstantBoxes,
                         testing::Values(DecimalCase{TLanguage::German, "0,50", "0,25", 0.25F},
                                         DecimalCase{TLanguage::English, "0.50", "0.25", 0.25F},
                                         DecimalCase{TLanguage::German, "0,50", "0,05", 0.05F}),
                         [](const testing::TestParamInfo<DecimalCase>& info) {
                             return LanguageWord(info.param.Language).toStdString() + std::to_string(info.index);
                         });

} // namespace
