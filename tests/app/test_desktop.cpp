// The window as a desktop user meets it: clicks that come through the X server, keyboard focus,
// the menu's font and the spacing of the radio items.
#include "ShownForm.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Xlib defines macros such as None and Bool, so it comes after Qt and the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>


namespace {

class Desktop : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A left click as the mouse gives it: through the X server to whatever window lies there, so
    // that the platform's own handling of the press runs.
    static void ClickThroughTheServer(QPoint global)
    {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XTestFakeMotionEvent(display, DefaultScreen(display), global.x(), global.y(), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        XCloseDisplay(display);
        QTest::qWait(300);
    }
    // Keys go where the keyboard goes: to the window that holds the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow* target = QGuiApplication::focusWindow();
        ASSERT_NE(target, nullptr) << "no window holds the keyboard";
        QTest::keyClick(target, key, modifiers);
    }
    static void Type(char character)
    {
        QWindow* target = QGuiApplication::focusWindow();
        ASSERT_NE(target, nullptr) << "no window holds the keyboard";
        QTest::keyClick(target, character);
    }
};

TEST_F(Desktop, ClickOnTheSceneLeavesTheKeyboardWithTheControls)
{
    form->Wert1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return FocusedControl() == form->Wert1; }));
    ClickThroughTheServer(form->ClientArea()->mapToGlobal(QPoint(300, 20)));
    EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle()) << "the scene took the keyboard";
    EXPECT_EQ(FocusedControl(), form->Wert1);

    form->Wert1->Editor()->selectAll();
    Type('7');
    EXPECT_EQ(form->Wert1->text(), "7") << "typing reaches the spin edit";
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), form->Wert2) << "Tab moves on";

    // The menu by keyboard: Alt alone enters the bar, Down opens the first drop-down.
    Key(Qt::Key_Alt);
    Key(Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->Fall1bis->isVisible(); })) << "the menu does not open";
}

TEST_F(Desktop, EnteringARadioGroupFocusesItsSelectedItem)
{
    // Shift+Tab from the first control goes round to the last group.
    form->RadioGroup1->Item(0)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->RadioGroup1->Item(0); }));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup3->Item(0));

    // Another selection, entered from either side.
    form->RadioGroup1->Item(2)->click();
    ASSERT_EQ(form->RadioGroup1->ItemIndex(), 2);
    form->RadioGroup2->Item(0)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->RadioGroup2->Item(0); }));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Item(2));
    form->RadioGroup3->Item(0)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->RadioGroup3->Item(0); }));
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Item(2));
}

TEST_F(Desktop, MenuBarAndDropDownsUseThePlatformsMenuFont)
{
    const QFont menuFont = QApplication::font("QMenu");
    const QFont bar = form->MainMenu1->font();
    for (const QMenu* dropDown : {form->Fall1bis, form->Fall11bis}) {
        EXPECT_EQ(dropDown->font().family(), menuFont.family());
        EXPECT_EQ(dropDown->font().pointSizeF(), menuFont.pointSizeF());
        EXPECT_EQ(bar.family(), dropDown->font().family());
        EXPECT_EQ(QFontInfo(bar).pixelSize(), QFontInfo(dropDown->font()).pixelSize());
    }
    // The form keeps its own font for itself and its controls.
    EXPECT_EQ(form->font().family(), "Arial");
    EXPECT_EQ(form->font().pixelSize(), 19);
    EXPECT_EQ(form->Panel1->font().pixelSize(), 13);
}

// The radio marks of a group stand evenly down its inner height, apart from each other as they
// are drawn, with the item texts whole.
TEST_F(Desktop, RadioItemsSpreadEvenlyDownTheirGroup)
{
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2, form->RadioGroup3}) {
        const std::string name = group->objectName().toStdString();
        const QRect inner = group->contentsRect();
        const int slot = inner.height() / group->ItemCount();
        QRect band;
        for (int index = 0; index < group->ItemCount(); ++index) {
            QRadioButton* item = group->Item(index);
            QStyleOptionButton option;
            option.initFrom(item);
            const QRect mark = item->style()
                                   ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item)
                                   .translated(item->pos());
            EXPECT_NEAR(mark.center().y(), inner.top() + slot * index + slot / 2, 2) << name << " item " << index;
            band = band.united(mark);
            EXPECT_TRUE(inner.contains(item->geometry())) << name << " item " << index;
            // The text is drawn in the contents rectangle beside the mark and clipped to it.
            option.text = item->text();
            const QRect text = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            EXPECT_LE(item->fontMetrics().horizontalAdvance(item->text()), text.width())
                << name << " item " << index << " clipped";
            EXPECT_LE(item->fontMetrics().height(), text.height()) << name << " item " << index;
        }
        // The marks as drawn: rows of the marks' column that show anything but the group's face.
        const QImage picture = group->grab().toImage();
        const QRect column = QRect(band.left(), inner.top(), band.width(), inner.height()).intersected(picture.rect());
        const QRgb face = picture.pixel(column.left() - 2, inner.bottom() - 1);
        std::vector<int> inkRows;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x) {
                const QRgb seen = picture.pixel(x, y);
                if (std::abs(qRed(seen) - qRed(face)) + std::abs(qGreen(seen) - qGreen(face)) +
                        std::abs(qBlue(seen) - qBlue(face)) > 12) {
                    inkRows.push_back(y);
                    break;
                }
            }
        int marks = inkRows.empty() ? 0 : 1;
        int narrowestGap = inner.height();
        for (std::size_t row = 1; row < inkRows.size(); ++row)
            if (inkRows[row] - inkRows[row - 1] > 1) {
                ++marks;
                narrowestGap = std::min(narrowestGap, inkRows[row] - inkRows[row - 1] - 1);
            }
        EXPECT_EQ(marks, group->ItemCount()) << name << ": drawn marks that touch merge into one";
        // Two rows of face between 14-pixel marks read as touching; four keep them clearly apart.
        EXPECT_GE(narrowestGap, 4) << name << ": rows of bare face between two marks";
    }
}

} // namespace
