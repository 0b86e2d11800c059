// A seeded run of thousands of user actions on the real window, with invariants after each one.
// MORVENTA_SEED=<n> and MORVENTA_ACTIONS=<n> repeat or lengthen a run.
#include "Layout.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>

namespace {

// Drives the real form with pseudo-random clicks, keystrokes, resizes and timer ticks, and checks
// after each step that the form and the global ViewState still agree. Act performs one action
// through Qt's event path or a direct timer call and returns its description; BrokenInvariant then
// inspects the result, and the test joins both with the seed and action number on failure.
// ViewState outlives a form, so it is reset before each form is built. A second test leaves chance
// out and walks fixed combinations of extreme values, examples and motions.
class RandomUser
{
public:
    // The form is held by reference and must outlive this object. The seed fixes the whole
    // sequence of picks, which is what makes a failure repeatable.
    RandomUser(TForm1& form, unsigned seed) : form_(form), random_(seed) {}

    // Performs one action and returns what it was, for the failure message.
    std::string Act()
    {
        std::ostringstream what;
        // Cases 0 to 11 have one chance in 14 each; 12 and 13 both land in default, so plain timer
        // ticks come up twice as often.
        switch (Pick(14)) {
        case 0: {
            const int item = Pick(5);
            what << "click Bewegungen item " << item;
            Click(form_.RadioGroup1->Item(item));
            break;
        }
        case 1: {
            const int item = Pick(2);
            what << "click Projektionsart item " << item;
            Click(form_.RadioGroup2->Item(item));
            break;
        }
        case 2: {
            const int item = Pick(4);
            what << "click Blickpunkt item " << item;
            Click(form_.RadioGroup3->Item(item));
            break;
        }
        case 3: what << "click axes check box"; Click(form_.CheckBox1); break;
        case 4: what << "click motion check box"; Click(form_.CheckBox2); break;
        case 5: {
            QMenu* menu = Pick(2) == 0 ? form_.Fall1bis : form_.Fall11bis;
            what << "open and close " << menu->title().toStdString();
            // A menu that does not open in time makes the action a no-op, not a failure.
            if (Open(menu))
                QTest::keyClick(menu, Qt::Key_Escape);
            break;
        }
        case 6: {
            QMenu* menu = Pick(2) == 0 ? form_.Fall1bis : form_.Fall11bis;
            QAction* item = menu->actions().at(Pick(2));
            what << "choose " << item->text().toStdString();
            if (Open(menu))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            break;
        }
        case 7: {
            what << "move along the menu bar";
            if (Open(form_.Fall1bis)) {
                QTest::keyClick(form_.Fall1bis, Qt::Key_Right);
                if (QTest::qWaitFor([this] { return form_.Fall11bis->isVisible(); }, 500))
                    QTest::keyClick(form_.Fall11bis, Qt::Key_Escape);
            }
            break;
        }
        case 8: {
            TSpinEdit* field = AnyField();
            const QString text = RandomText();
            what << "type \"" << text.toStdString() << "\" into " << FieldName(field);
            // With everything selected, the first typed character replaces the old value. An empty
            // random text types nothing and leaves the old value selected.
            field->Editor()->selectAll();
            Type(field, text);
            break;
        }
        case 9: {
            TSpinEdit* field = AnyField();
            // The argument of Pick must equal the number of keys listed, or the index runs past
            // the array.
            const Qt::Key key = std::array{Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Backspace,
                                           Qt::Key_Home, Qt::Key_Delete}[Pick(6)];
            what << "key " << int(key) << " in " << FieldName(field);
            QTest::keyClick(field, key);
            break;
        }
        case 10: {
            TSpinEdit* field = AnyField();
            const bool up = Pick(2) == 0;
            what << "arrow button " << (up ? "up" : "down") << " of " << FieldName(field);
            // The style works out the button's rectangle from the field's current size and state,
            // so the click follows the arrow when the field's geometry changes.
            QStyleOptionSpinBox option;
            option.initFrom(field);
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            const QRect button = field->style()->subControlRect(
                QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, field);
            QTest::mouseClick(field, Qt::LeftButton, {}, button.center());
            break;
        }
        case 11: {
            // Down to a window that is no more than its menu bar: a zero-sized client area.
            const int menuHeight = form_.MainMenu1->sizeHint().height();
            // One time in four the width is 1 to 300 and nothing remains below the menu bar;
            // otherwise the width is 100 to 799 with 0 to 499 pixels below it.
            const QSize size = Pick(4) == 0 ? QSize(Pick(300) + 1, menuHeight)
                                            : QSize(Pick(700) + 100, menuHeight + Pick(500));
            what << "resize to " << size.width() << " x " << size.height();
            form_.resize(size);
            break;
        }
        default: {
            const int ticks = Pick(3) + 1;
            what << ticks << " timer ticks";
            for (int tick = 0; tick < ticks; ++tick)
                form_.Timer1Timer(form_.Timer1);
            break;
        }
        }
        // A popup left open would take the mouse input meant for the next action.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // About half the actions get an extra tick, so the invariants are checked both with and
        // without a timer step after the input.
        if (Pick(2) == 0)
            form_.Timer1Timer(form_.Timer1);
        // Delivers events still queued by the action before the caller checks the invariants.
        QCoreApplication::processEvents();
        return what.str();
    }

private:
    // The distribution includes both ends, hence count - 1; count must be at least 1. Each call
    // advances the shared generator, so adding or removing one changes what an existing seed does
    // from there on.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    TSpinEdit* AnyField()
    {
        return std::array{form_.SpinEdit1, form_.Wert1, form_.Wert2, form_.Wert3}[Pick(4)];
    }
    std::string FieldName(TSpinEdit* field) const
    {
        return field == form_.SpinEdit1 ? "SpinEdit1" : field == form_.Wert1 ? "Wert1" : field == form_.Wert2 ? "Wert2" : "Wert3";
    }

    QString RandomText()
    {
        switch (Pick(4)) {
        // Up to eleven digits, mostly far outside the 32-bit range.
        case 0: return QString::number(std::uniform_int_distribution<qlonglong>(-99999999999LL, 99999999999LL)(random_));
        // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
        case 1: return QString::number(Pick(2) == 0 ? -2147483647 - 1 : 2147483647);
        default: {
            // Mixes digits, signs and separators with letters and non-ASCII characters; U+0663 is
            // a digit to Unicode but not an ASCII one.
            static const QString alphabet = QStringLiteral("0123456789+-.,aZ \u00fc\u00df\u20ac\u0663xE");
            QString text;
            for (int length = Pick(14); length > 0; --length)
                text += alphabet.at(Pick(static_cast<int>(alphabet.size())));
            return text;
        }
        }
    }

    static void Type(QWidget* field, const QString& text)
    {
        // Key code 0 leaves the text as the only content, so characters such as the euro sign need
        // no key mapping. sendEvent delivers at once and does not depend on focus.
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }

    // Aims near the left edge, since the centre of a wide check box or radio button can lie beyond
    // its label.
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }

    bool Open(QMenu* menu)
    {
        QTest::mouseClick(form_.MainMenu1, Qt::LeftButton, {},
                          form_.MainMenu1->actionGeometry(menu->menuAction()).center());
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, 500);
    }

    TForm1& form_;
    std::mt19937 random_;
};

// Empty when all hold, else what broke.
std::string BrokenInvariant(const TForm1& form)
{
    std::ostringstream broken;
    if (ViewState.AxesOn != form.CheckBox1->isChecked())
        broken << "AxesOn differs from the axes check box; ";
    if (ViewState.MotionOn != form.CheckBox2->isChecked())
        broken << "MotionOn differs from the motion check box; ";
    // Widened to int so that the message shows a number and not a character.
    const int fall = ViewState.Fall;
    if (fall != 0 && fall != 1 && fall != 2 && fall != 11 && fall != 12)
        broken << "Fall is " << fall << "; ";
    // The negated comparison also reports NaN, which a plain "greater than" would let pass.
    if (!(std::fabs(ViewState.Angle) <= 1e10F))
        broken << "angle " << ViewState.Angle << "; ";
    // The expected places come from constants and not from the window size, so a resize must leave
    // the groups where they are.
    const TGroupPlacement placed = PlaceControlGroups(DescriptionOuterWidth, DescriptionOuterHeight);
    const std::pair<const QWidget*, QRect> groups[] = {{form.Panel1, placed.Panel1},
                                                       {form.RadioGroup1, placed.RadioGroup1},
                                                       {form.RadioGroup2, placed.RadioGroup2},
                                                       {form.RadioGroup3, placed.RadioGroup3},
                                                       {form.Panel2, placed.Panel2}};
    for (const auto& [group, place] : groups)
        if (group->geometry() != place)
            broken << group->metaObject()->className() << " at " << group->x() << ", " << group->y() << " moved; ";
    return broken.str();
}

// Unset, non-numeric, negative or too large text gives the fallback; an explicit 0 is accepted.
unsigned EnvironmentNumber(const char* name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

TEST(RandomInput, InvariantsHoldAfterEveryAction)
{
    const unsigned actions = EnvironmentNumber("MORVENTA_ACTIONS", 1500);
    // A seed that is set but unreadable gives a single run with seed 1, not the two default runs.
    const std::vector<unsigned> seeds = qEnvironmentVariableIsSet("MORVENTA_SEED")
                                            ? std::vector<unsigned>{EnvironmentNumber("MORVENTA_SEED", 1)}
                                            : std::vector<unsigned>{20261215, 7};
    for (const unsigned seed : seeds) {
        // Without this reset the second seed would start from the first one's state, and a failure
        // could not be repeated from its seed alone.
        ViewState = TViewState{};
        auto form = std::make_unique<TForm1>();
        form->show();
        form->resize(640, 480);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        RandomUser user(*form, seed);
        for (unsigned action = 0; action < actions; ++action) {
            const std::string what = user.Act();
            const std::string broken = BrokenInvariant(*form);
            // Stops the whole test at the first break, since later actions would start from a
            // state already known to be wrong.
            ASSERT_EQ(broken, "") << "seed " << seed << ", action " << action << ": " << what;
        }
        form->close();
    }
}

// The ends of the 32-bit range in every field and as the speed, for every example and motion.
TEST(ExtremeValues, FramesDrawForEveryExampleAndMotion)
{
    ViewState = TViewState{};
    auto form = std::make_unique<TForm1>();
    form->show();
    form->resize(320, 240);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Waits for the drawing surface as well as the window, because the loop below grabs its
    // framebuffer.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form->Surface()->IsShown(); }));
    for (const std::int32_t extreme : {-2147483647 - 1, 2147483647}) {
        for (TSpinEdit* field : {form->SpinEdit1, form->Wert1, form->Wert2, form->Wert3})
            field->SetValue(extreme);
        for (const std::uint8_t fall : {0, 1, 2, 11, 12}) {
            // Sets the example directly, without the menus. Two extremes, five examples and five
            // motions make 50 combinations of four ticks each, with no reset of ViewState between
            // them.
            ViewState.Fall = fall;
            for (int motion = 0; motion < 5; ++motion) {
                SelectMotion(ViewState, motion);
                for (int tick = 0; tick < 4; ++tick)
                    form->Timer1Timer(form->Timer1);
                // All four fields hold the same extreme, so equality here shows that it arrived
                // unclamped.
                EXPECT_EQ(ViewState.Value2, extreme);
                EXPECT_LE(std::fabs(ViewState.Angle), 1e10F) << "Fall " << int(fall) << " motion " << motion;
                // Proves only that a frame could be read back, not what it shows.
                EXPECT_FALSE(form->GrabFramebuffer().isNull());
            }
        }
    }
}

} // namespace
