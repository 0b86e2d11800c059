// The real main window driven with mouse and key events: placement, handlers, menu, end.
#include "PictureDiff.h"
#include "ShownForm.h"
#include "TForm1.h"
#include "SceneSurface.h"
#include "ViewState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QStyleOptionSpinBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a shown TForm1 with synthesized mouse and key events and checks what the user would see
// next to what the handlers leave in the global ViewState. Clicks on groups and check boxes reach
// ViewState at once, but the numbers in the spin fields get there only when a timer frame reads
// them. Tests therefore check the former directly and wait for the latter. They switch motion off
// when the angle has to hold still.
class MainWindowTest : public ShownFormTest
{
protected:
    void SetUp() override
    {
        // The counter is static and outlives every form, so it is cleared before the base class
        // sets up; the closing test compares it with 0 and 1.
        TForm1::DestroyCount = 0;
        ShownFormTest::SetUp();
    }

    static void Click(QWidget* widget)
    {
        // Eight pixels from the left edge lies on the indicator of a check box or radio button.
        // The middle of a wide widget can lie beyond its text, where a click may not count.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    QPoint MenuTitle(QMenu* menu) const
    {
        return form->MainMenu1->actionGeometry(menu->menuAction()).center();
    }
    void OpenMenu(QMenu* menu)
    {
        QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {}, MenuTitle(menu));
        // The drop-down opens through the event loop, hence the wait. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    }
    static void CloseMenu(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        // The second Escape goes to whatever popup is still open after the first, or to the menu
        // itself when none is, because keyClick needs a widget.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
    void SetValueFields(const QString& text)
    {
        for (TSpinEdit* field : {form->Wert1, form->Wert2, form->Wert3}) {
            // With everything selected the first typed character replaces the old text; otherwise
            // "3" typed after "0" would give "03". The keys go to the field and not to its editor,
            // so the field's own key handling is tested too.
            field->Editor()->selectAll();
            QTest::keyClicks(field, text);
            ASSERT_EQ(field->text(), text);
        }
    }
    // Looks at the texts only: opening a drop-down clears the fields at once, while ViewState
    // keeps the old numbers until the next frame.
    void ExpectValueFieldsZero() const
    {
        for (TSpinEdit* field : {form->Wert1, form->Wert2, form->Wert3})
            EXPECT_EQ(field->text(), "0") << field->objectName().toStdString();
    }

};

// A group's name for messages and its rectangle in ClientArea coordinates, as left, top, width and
// height: Panel1 covers columns 25 to 225.
struct ExpectedPlace
{
    const char* Name;
    QRect Rectangle;
};

// In the order of TForm1's groups below.
const ExpectedPlace Places[] = {
    {"Panel1", QRect(25, 59, 201, 89)},       {"RadioGroup1", QRect(25, 158, 201, 105)},
    {"RadioGroup2", QRect(25, 273, 201, 57)}, {"RadioGroup3", QRect(381, 70, 193, 105)},
    {"Panel2", QRect(381, 185, 193, 145)},
};

// Geometry alone would not show a scene drawn over the groups, so each size is also checked on a
// picture of the real screen.
TEST_F(MainWindowTest, GroupsStandAtTheirPlacesOnTopOfTheSceneWhateverTheSize)
{
    EXPECT_EQ(form->windowTitle(), "Projekt MORVENTA");
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    for (const QSize size : {QSize(1800, 1000), QSize(700, 500), QSize(1900, 1040)}) {
        form->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == size; }));
        QTest::qWait(250);  // a few timer frames
        // Window 0 means the whole screen, so points from mapToGlobal index the picture directly.
        // Grabbing the form alone could miss what the window system really stacks on top.
        const QImage screen = form->screen()->grabWindow(0).toImage();
        QWidget* const groups[] = {form->Panel1, form->RadioGroup1, form->RadioGroup2, form->RadioGroup3,
                                   form->Panel2};
        for (std::size_t index = 0; index < std::size(Places); ++index) {
            const ExpectedPlace& place = Places[index];
            QWidget* group = groups[index];
            EXPECT_EQ(group->geometry(), place.Rectangle) << place.Name << " at size " << size.width();
            EXPECT_EQ(group->parentWidget(), form->ClientArea());
            // Just inside the lower right corner nothing but the group's own face is drawn.
            const QPoint inside = group->mapToGlobal(QPoint(group->width() - 5, group->height() - 4));
            // The style shades group faces a little; what matters is a neutral grey, not the scene.
            const QColor seen = screen.pixelColor(inside);
            // The scene's clear colour (255, 255, 230) fails both halves: its red lies above 245,
            // and red and blue differ by 25 where 4 is allowed.
            EXPECT_TRUE(seen.red() >= 200 && seen.red() <= 245 && std::abs(seen.red() - seen.blue()) <= 4)
                << place.Name << ": (" << seen.red() << ", " << seen.green() << ", " << seen.blue()
                << ") instead of the group's face at size " << size.width();
        }
        // Beside the groups the scene's pale clear colour is on the screen.
        const QPoint scene = form->ClientArea()->mapToGlobal(QPoint(300, 20));
        // The point (300, 20) lies between the left column, which ends at x 225, and the right
        // one, which begins at 381, so no group can cover it.
        EXPECT_EQ(screen.pixelColor(scene).rgb(), QColor(255, 255, 230).rgb());
    }
}

TEST_F(MainWindowTest, ControlsHaveTheirTextsAndStartStates)
{
    EXPECT_EQ(form->RadioGroup1->title(), "Bewegungen");
    EXPECT_EQ(form->RadioGroup1->ItemCount(), 5);
    EXPECT_EQ(form->RadioGroup1->Item(4)->text(), "Bewegung, alle Achsen");
    EXPECT_EQ(form->RadioGroup2->Item(1)->text(), "Parallelprojektion");
    EXPECT_EQ(form->RadioGroup3->Item(3)->text(), "Blick von vorn, rechts, oben");
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2, form->RadioGroup3})
        EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(form->Label1->text(), "Geschwindigkeit");
    EXPECT_EQ(form->Label2->text(), "Value1= ");
    EXPECT_EQ(form->CheckBox1->text(), "Koordinatenachsen ein / aus");
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->SpinEdit1->text(), "1");
    EXPECT_EQ(form->Wert1->geometry(), QRect(120, 48, 65, 26));
    EXPECT_EQ(form->Fall1bis->title(), "Beispiele 9.1 + 9.2  ||");
    EXPECT_EQ(form->Fall11bis->title(), "Beispiele 9.3 + 9.4  ||");
    EXPECT_EQ(form->Fall12->text(), "Beispiel 9.4 (Opake Kugel in einem transparenten W\u00fcrfel)");
    EXPECT_EQ(form->Ende1->text(), "Ende");
    EXPECT_TRUE(form->MainMenu1->actions().contains(form->Ende1)) << "Ende sits on the menu bar itself";
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->RadioGroup1->font().pixelSize(), 13);
    EXPECT_EQ(form->font().pixelSize(), 19);
    // The first frames: no example, perspective, camera at (0, 0, 30), no axes, no rotation.
    EXPECT_EQ(ViewState.Fall, 0);
    EXPECT_EQ(ViewState.Eye.Z, 30.0F);
    EXPECT_EQ(ViewState.Speed, 1);
    // The angle is still 0 although the timer runs and motion is on, because the first motion item
    // selects no rotation.
    EXPECT_EQ(ViewState.Angle, 0.0F);
}

// Two switches act on the angle: CheckBox2 decides whether ticks advance it, and the motion group
// picks the axis. Changing from one axis to another keeps the angle; only item 0 puts it back to
// 0.
TEST_F(MainWindowTest, MotionGroupKeepsTheAngleExceptForNoMotion)
{
    Click(form->CheckBox2);  // motion off: the timer leaves the angle alone
    ASSERT_FALSE(ViewState.MotionOn);
    Click(form->RadioGroup1->Item(1));
    EXPECT_TRUE(ViewState.Rotating);
    EXPECT_EQ(ViewState.RotAxis.X, 1.0F);
    ViewState.Angle = 42.0F;
    Click(form->RadioGroup1->Item(2));
    EXPECT_EQ(ViewState.RotAxis.Y, 1.0F);
    EXPECT_EQ(ViewState.RotAxis.X, 0.0F);
    EXPECT_EQ(ViewState.Angle, 42.0F);
    // Long enough for two ticks of the 100 ms timer, so an angle that still moved would show.
    QTest::qWait(250);
    EXPECT_EQ(ViewState.Angle, 42.0F) << "motion is off";
    Click(form->CheckBox2);
    ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Angle > 42.0F; }));
    Click(form->RadioGroup1->Item(0));
    EXPECT_FALSE(ViewState.Rotating);
    EXPECT_EQ(ViewState.Angle, 0.0F);
    EXPECT_EQ(ViewState.RotAxis.Y, 0.0F);
}

// The handler may run only when the selection changes. The later clicks on other items show that
// real changes still get through.
TEST_F(MainWindowTest, ClickOnTheSelectedItemRaisesNothing)
{
    Click(form->RadioGroup3->Item(2));
    EXPECT_EQ(ViewState.Eye.Y, 10.0F);
    ViewState.Eye = {1, 2, 3};  // a click that raised the handler would put the eye back
    Click(form->RadioGroup3->Item(2));
    EXPECT_EQ(ViewState.Eye.X, 1.0F);
    Click(form->RadioGroup2->Item(1));
    EXPECT_FALSE(ViewState.Perspective);
    Click(form->RadioGroup2->Item(0));
    EXPECT_TRUE(ViewState.Perspective);
    Click(form->RadioGroup3->Item(3));
    EXPECT_EQ(ViewState.Eye.X, 10.0F);
    EXPECT_EQ(ViewState.Eye.Y, 10.0F);
}

TEST_F(MainWindowTest, CheckBoxesKeepTheirStateInStep)
{
    Click(form->CheckBox1);
    EXPECT_TRUE(ViewState.AxesOn);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    Click(form->CheckBox1);
    EXPECT_FALSE(ViewState.AxesOn);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    // The space bar takes the keyboard's way to the same handler. CheckBox2 starts checked, so
    // this first toggle switches motion off.
    QTest::keyClick(form->CheckBox2, Qt::Key_Space);
    EXPECT_FALSE(ViewState.MotionOn);
    EXPECT_FALSE(form->CheckBox2->isChecked());
    Click(form->CheckBox2);
    EXPECT_TRUE(ViewState.MotionOn);
}

TEST_F(MainWindowTest, OpeningADropDownResetsTheValuesEvenWithoutAChoice)
{
    SetValueFields("3");
    // Longer than one 100 ms tick, so a frame has copied the typed 3 into ViewState before the
    // drop-down clears the field.
    QTest::qWait(150);
    EXPECT_EQ(ViewState.Value1, 3);
    OpenMenu(form->Fall11bis);
    ExpectValueFieldsZero();
    CloseMenu(form->Fall11bis);
    EXPECT_EQ(ViewState.Fall, 0);
    // The field is 0 already, but ViewState follows with the next frame and has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Value1 == 0; }));

    SetValueFields("-7");
    OpenMenu(form->Fall1bis);
    ExpectValueFieldsZero();
    CloseMenu(form->Fall1bis);
}

TEST_F(MainWindowTest, MovingAlongTheBarRaisesBothHandlers)
{
    OpenMenu(form->Fall1bis);
    SetValueFields("5");  // typed while the first drop-down is open: only the move can reset them
    // An open menu hands the Right key on to its menu bar, which closes it and opens the
    // neighbour. The mouse never touches the second title.
    QTest::keyClick(form->Fall1bis, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Fall11bis->isVisible(); }));
    ExpectValueFieldsZero();
    SetValueFields("6");
    QTest::keyClick(form->Fall11bis, Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Fall1bis->isVisible(); }));
    ExpectValueFieldsZero();
    CloseMenu(form->Fall1bis);
}

TEST_F(MainWindowTest, ExampleItemsSetFall)
{
    // Pointers to members let the table name the actions without a form; each is resolved against
    // the current form in the loop. Numbers below 10 belong to Fall1bis, the others to Fall11bis.
    const std::pair<QAction * TForm1::*, int> items[] = {
        {&TForm1::Fall1, 1}, {&TForm1::Fall2, 2}, {&TForm1::Fall11, 11}, {&TForm1::Fall12, 12}};
    for (const auto& [item, fall] : items) {
        QAction* action = form.get()->*item;
        QMenu* menu = fall < 10 ? form->Fall1bis : form->Fall11bis;
        OpenMenu(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        EXPECT_EQ(ViewState.Fall, fall) << action->text().toStdString();
    }
    // Choosing the shown example again keeps it, with the values back at 0.
    SetValueFields("9");
    OpenMenu(form->Fall11bis);
    QTest::mouseClick(form->Fall11bis, Qt::LeftButton, {}, form->Fall11bis->actionGeometry(form->Fall12).center());
    // The loop ended with example 12, so this choice changes nothing but the values.
    EXPECT_EQ(ViewState.Fall, 12);
    ExpectValueFieldsZero();
}

TEST_F(MainWindowTest, SpinEditsAreReadByTheNextFrame)
{
    form->SpinEdit1->Editor()->selectAll();
    QTest::keyClicks(form->SpinEdit1, "-4");
    form->Wert2->Editor()->selectAll();
    QTest::keyClicks(form->Wert2, "2147483647");
    form->Wert3->Editor()->selectAll();
    QTest::keyClick(form->Wert3, Qt::Key_Backspace);
    // A marker: Value3 could be 0 from the start, so only a frame that reads the empty field can
    // turn 99 into 0.
    ViewState.Value3 = 99;
    ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Speed == -4; }));
    EXPECT_EQ(ViewState.Value2, 2147483647);
    EXPECT_EQ(ViewState.Value3, 0) << "an empty field reads as 0";
    EXPECT_EQ(form->Wert3->text(), "") << "and keeps its text";
}

// One row of the table. Start is put in as text, then the characters of Typed are sent, and after
// them Keys, although Keys is declared first.
struct KeyCase
{
    const char* Start;
    std::vector<Qt::Key> Keys;
    const char* Typed;
    const char* Expected;
};

class SpinEditKeys : public MainWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SpinEditKeys, TypingAndStepping)
{
    const KeyCase& keys = GetParam();
    TSpinEdit* field = form->Wert1;
    field->Editor()->setText(QString::fromUtf8(keys.Start));
    field->setFocus();
    // Puts the caret at the end and drops any selection that taking the focus made, so typing
    // appends: "0" and "12" give "012".
    field->Editor()->end(false);
    // One key event per character, as a keyboard layout delivers it, non-ASCII letters included.
    for (const QChar character : QString::fromUtf8(keys.Typed)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
    for (const Qt::Key key : keys.Keys)
        QTest::keyClick(field, key);
    EXPECT_EQ(field->text().toStdString(), keys.Expected) << "start \"" << keys.Start << "\"";
}

// Digits, minus, comma and point are accepted, while letters and "!" are dropped, so "a1büx!"
// leaves "1". Steps stop at the ends of the 32-bit range. Text that is empty or too large counts
// as 0 when stepping, so Up gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinEditKeys,
    testing::Values(KeyCase{"0", {}, "12", "012"}, KeyCase{"", {}, "-", "-"}, KeyCase{"", {}, "1,5", "1,5"},
                    KeyCase{"", {}, "1.5", "1.5"}, KeyCase{"", {}, "a1b\u00fcx!", "1"},
                    KeyCase{"7", {Qt::Key_Return, Qt::Key_Enter}, "", "7"}, KeyCase{"7", {Qt::Key_Up}, "", "8"},
                    KeyCase{"0", {Qt::Key_Down, Qt::Key_Down}, "", "-2"}, KeyCase{"", {Qt::Key_Up}, "", "1"},
                    KeyCase{"2147483647", {Qt::Key_Up}, "", "2147483647"},
                    KeyCase{"-2147483648", {Qt::Key_Down}, "", "-2147483648"},
                    KeyCase{"99999999999", {Qt::Key_Up}, "", "1"}, KeyCase{"12", {Qt::Key_Backspace}, "", "1"}));

TEST_F(MainWindowTest, ArrowButtonsStepByOne)
{
    TSpinEdit* field = form->SpinEdit1;
    // The arrows are no widgets of their own, so the style is asked where it puts them. It needs
    // an option that names both arrows and has both steps enabled.
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
    const QRect down = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, field);
    QTest::mouseClick(field, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(field->text(), "2");
    QTest::mouseClick(field, Qt::LeftButton, {}, down.center());
    QTest::mouseClick(field, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(field->text(), "0");
}

TEST_F(MainWindowTest, EndeClosesTheWindowAndEndsTheLoopWithZero)
{
    // Queued before exec and run once the loop is going, since exec returns only after the click
    // has closed the window.
    QTimer::singleShot(0, form.get(), [this] {
        QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {},
                          form->MainMenu1->actionGeometry(form->Ende1).center());
    });
    QApplication::setQuitOnLastWindowClosed(true);
    const int result = QApplication::exec();
    // Switched back so that windows closed by later tests do not end their event loops.
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(form->isVisible());
    // Closing only hides the form; it is destroyed when the test lets go of it, which takes the
    // count from 0 to 1.
    EXPECT_EQ(TForm1::DestroyCount, 0);
    form.reset();
    EXPECT_EQ(TForm1::DestroyCount, 1);
}

TEST_F(MainWindowTest, ErrorEscapingAHandlerIsShownAndTheLoopGoesOn)
{
    QString shownText;
    // Accepts the box whenever it appears; the box runs its own loop until then.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&shownText] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            box->accept();
        }
    });
    watcher.start(20);
    // Thrown from a timer callback inside the running loop, not from the test body, so it takes
    // the way of an error in a real handler.
    QTimer::singleShot(0, [] { throw std::runtime_error("Testfehler"); });
    ASSERT_TRUE(QTest::qWaitFor([&shownText] { return !shownText.isEmpty(); }));
    EXPECT_EQ(shownText, "Testfehler");
    Click(form->CheckBox1);
    EXPECT_TRUE(ViewState.AxesOn);
}

// The same view is described twice, through the controls and on the command line: Fall 11 is
// example 9.3, motion item 2 the y axis, view item 1 front-right, and 10 in Wert1 the values
// 10,0,0.
TEST_F(MainWindowTest, SnapshotToolDrawsTheSamePixelsAsTheWindow)
{
    Click(form->CheckBox2);  // motion off, so the angle holds still between the two pictures
    Click(form->RadioGroup1->Item(2));
    Click(form->RadioGroup3->Item(1));
    ViewState.Angle = 30.0F;
    ViewState.Fall = 11;
    form->Wert1->Editor()->setText("10");
    const QImage window = form->GrabFramebuffer();
    ASSERT_FALSE(window.isNull());

    QTemporaryDir folder;
    const QString output = folder.filePath("view.png");
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, {"--example", "9.3", "--values", "10,0,0", "--motion", "y", "--angle", "30",
                                   "--view", "front-right", "--size",
                                   QStringLiteral("%1x%2").arg(window.width()).arg(window.height()), output});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Brought to the window's pixel format, so that the comparison sees differences in colour and
    // not in storage.
    const QImage snapshot = QImage(output).convertToFormat(window.format());
    ASSERT_EQ(snapshot.size(), window.size());
    // The window's visual and the tool's framebuffer object store their colours in different
    // formats, and llvmpipe's lighting then rounds a rare pixel one step apart.
    const PictureDifference difference = ComparePictures(snapshot, window, 1);
    EXPECT_EQ(difference.Count, 0) << "of " << window.width() * window.height() << " pixels, within x "
                                   << difference.Box.left() << ".." << difference.Box.right() << ", y "
                                   << difference.Box.top() << ".." << difference.Box.bottom();
}

} // namespace
