// The main window walked whole against its description: every control, its place, text, font,
// tab order and first state, every radio item, and the menu tree.
#include "ShownForm.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The kind of a row decides which widget class the walk expects, which accessible role it must
// report, whether its size is compared, and whether the tab walk stops at it or descends into it.
enum class Kind { RadioGroup, Panel, Label, SpinEdit, CheckBox };

// One expected control. Place is relative to the parent, since it is compared with the widget's
// own pos() or geometry(), so moving a panel changes only the panel's row and not those of its
// children.
struct ControlRow
{
    // The Qt object name. Control() finds the widget by it, other rows refer to it as their
    // Parent, and failure messages print it, so it must be unique in the table.
    const char* Name;
    Kind Type;
    const char* Parent;  // "form" for the client area
    QRect Place;         // a label sizes itself to its text: only its position counts
    const char* Text;    // caption of a group or check box, text of a label, panel caption
    // Counted afresh within each parent: Panel1 and SpinEdit1 inside it have 2 and 0, and the two
    // numbers are never compared with each other.
    int TabOrder;        // -1 for controls that take no focus
    const char* Initial; // a radio group's item index, a spin edit's text, "checked" or "unchecked"
    QStringList Items;   // a radio group's items, index 0 first
};

// The table is built once and lives until the program ends. AppendTabStops hands out pointers to
// its rows, so it has to stay a static object returned by reference, not a copy.
const std::vector<ControlRow>& Description()
{
    // The order of the rows carries no meaning: widgets are looked up by name and tab stops are
    // sorted by TabOrder. Labels have width and height 0 because only their corner is read.
    static const std::vector<ControlRow> rows = {
        {"RadioGroup1", Kind::RadioGroup, "form", {25, 158, 201, 105}, "Bewegungen", 0, "0",
         {"keine Bewegung", "Bewegung, x-Achse", "Bewegung, y-Achse", "Bewegung, z-Achse", "Bewegung, alle Achsen"}},
        {"RadioGroup2", Kind::RadioGroup, "form", {25, 273, 201, 57}, "Projektionsart", 1, "0",
         {"Perspektivprojektion", "Parallelprojektion"}},
        {"Panel1", Kind::Panel, "form", {25, 59, 201, 89}, "", 2, "", {}},
        {"Label1", Kind::Label, "Panel1", {80, 33, 0, 0}, "Geschwindigkeit", -1, "", {}},
        {"SpinEdit1", Kind::SpinEdit, "Panel1", {8, 31, 65, 26}, "", 0, "1", {}},
        {"CheckBox1", Kind::CheckBox, "Panel1", {8, 8, 185, 17}, "Koordinatenachsen ein / aus", 1, "unchecked", {}},
        {"CheckBox2", Kind::CheckBox, "Panel1", {8, 64, 169, 17}, "Bewegung aus / ein", 2, "checked", {}},
        {"Panel2", Kind::Panel, "form", {381, 185, 193, 145}, "", 3, "", {}},
        {"Label2", Kind::Label, "Panel2", {16, 48, 0, 0}, "Value1= ", -1, "", {}},
        {"Label4", Kind::Label, "Panel2", {16, 112, 0, 0}, "Value3=", -1, "", {}},
        {"Label3", Kind::Label, "Panel2", {16, 80, 0, 0}, "Value2=", -1, "", {}},
        {"Wert1", Kind::SpinEdit, "Panel2", {120, 48, 65, 26}, "", 0, "0", {}},
        {"Wert2", Kind::SpinEdit, "Panel2", {120, 80, 65, 26}, "", 1, "0", {}},
        {"Wert3", Kind::SpinEdit, "Panel2", {120, 112, 65, 26}, "", 2, "0", {}},
        {"Panel", Kind::Panel, "Panel2", {16, 16, 169, 25}, "Panel", 3, "", {}},
        {"RadioGroup3", Kind::RadioGroup, "form", {381, 70, 193, 105}, "Blickpunkt", 4, "0",
         {"Blick von vorn", "Blick von vorn, rechts", "Blick von vorn, oben", "Blick von vorn, rechts, oben"}},
    };
    return rows;
}

// One expected menu entry. The type holds a vector of itself, so a drop-down is a row with
// children. Items stand in the order in which the menu must show them, because they are compared
// by index.
struct MenuRow
{
    // Sits on different objects: for a drop-down it is the object name of the QMenu, for a plain
    // command that of the QAction.
    const char* Name;
    const char* Caption;
    std::vector<MenuRow> Items;  // empty for a command on the bar
};

// Expected bar from left to right. The bars at the end of a caption are part of the text and are
// compared like any other character.
const std::vector<MenuRow>& MenuTree()
{
    static const std::vector<MenuRow> tree = {
        {"Fall1bis", "Beispiele 9.1 + 9.2  ||",
         {{"Fall1", "Beispiel 9.1 (Opakes und transparentes Dreieck)", {}},
          {"Fall2", "Beispiel 9.2 (Drei transparente Dreiecke)", {}}}},
        {"Fall11bis", "Beispiele 9.3 + 9.4  ||",
         {{"Fall11", "Beispiel 9.3 (Transparenter W\u00fcrfel und opake Kugel)", {}},
          {"Fall12", "Beispiel 9.4 (Opake Kugel in einem transparenten W\u00fcrfel)", {}}}},
        {"Ende1", "Ende", {}},
    };
    return tree;
}

// The controls that take the focus, in the order Tab visits them: the form's controls by their
// tab order, and a panel's controls, by theirs, where the panel stands.
void AppendTabStops(const char* parent, std::vector<const ControlRow*>& stops)
{
    // Only direct children are collected here; deeper ones come in through the recursion. Labels
    // drop out because their TabOrder is -1.
    std::vector<const ControlRow*> children;
    for (const ControlRow& row : Description())
        if (QLatin1String(row.Parent) == QLatin1String(parent) && row.TabOrder >= 0)
            children.push_back(&row);
    // Siblings have distinct tab orders, so the result is fixed even though std::sort does not
    // keep equal elements in order. Two equal numbers under one parent would leave their order
    // open.
    std::sort(children.begin(), children.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->TabOrder < b->TabOrder; });
    // From the table this gives RadioGroup1, RadioGroup2, then SpinEdit1, CheckBox1, CheckBox2 out
    // of Panel1, then Wert1, Wert2, Wert3 out of Panel2, and RadioGroup3 last: nine stops.
    for (const ControlRow* child : children) {
        // A panel is never a stop itself. "Panel" inside Panel2 has a tab order but no rows under
        // it, so its recursion adds nothing.
        if (child->Type == Kind::Panel)
            AppendTabStops(child->Name, stops);
        else
            stops.push_back(child);
    }
}

class WindowDescription : public ShownFormTest
{
protected:
    // Turns a name from the table into the live widget, at whatever depth it lies below the form.
    // The result is null when no widget has that name, so callers assert before they use it.
    QWidget* Control(const char* name) const
    {
        return QLatin1String(name) == QLatin1String("form") ? form->ClientArea()
                                                            : form->findChild<QWidget*>(QLatin1String(name));
    }
};

// Checks the font the widget asks for: family() gives the requested name even where the system
// substitutes another font. The size must have been set in pixels, because pixelSize() is -1 for a
// font sized in points.
void ExpectArial(const QWidget* widget, int pixels, const char* what)
{
    EXPECT_EQ(widget->font().family(), "Arial") << what;
    EXPECT_EQ(widget->font().pixelSize(), pixels) << what;
    EXPECT_EQ(widget->font().weight(), QFont::Normal) << what;
    EXPECT_FALSE(widget->font().italic()) << what;
}

TEST_F(WindowDescription, FormSettings)
{
    EXPECT_EQ(form->windowTitle(), "Projekt MORVENTA");
    ExpectArial(form.get(), 19, "form");
    // Tests the one bit, since windowState() is a set of flags and others, such as the active
    // flag, may be set with it.
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // QMainWindow::menuBar() creates an empty bar when none was set, so a comparison with the
    // form's own member says more than a null check would.
    EXPECT_EQ(form->menuBar(), form->MainMenu1);
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_TRUE(form->Timer1->isActive());
    // On Wayland the window's app id, by which the desktop finds its launcher.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QFileInfo(MORVENTA_DESKTOP_ENTRY).completeBaseName());
}

TEST_F(WindowDescription, EveryControlAsDescribed)
{
    // Most checks are EXPECT, so one run reports several deviations. ASSERT stands where the next
    // lines would dereference a null pointer or index past a list, and it ends the whole test, not
    // just the row.
    for (const ControlRow& row : Description()) {
        QWidget* control = Control(row.Name);
        ASSERT_NE(control, nullptr) << row.Name;
        // The lookup searches all levels, so the direct parent has to be compared separately.
        // Without this a control moved into another panel could still be found.
        EXPECT_EQ(control->parentWidget(), Control(row.Parent)) << row.Name;
        ExpectArial(control, 13, row.Name);
        // isVisible() is true only if the ancestors are visible too, so the form must already be
        // shown here.
        EXPECT_TRUE(control->isVisible()) << row.Name;
        if (row.Type == Kind::Label)
            EXPECT_EQ(control->pos(), row.Place.topLeft()) << row.Name;
        else
            EXPECT_EQ(control->geometry(), row.Place) << row.Name;

        switch (row.Type) {
        case Kind::RadioGroup: {
            // qobject_cast gives null for a widget of another class, which turns a wrong control
            // type into a readable failure.
            auto* group = qobject_cast<TRadioGroup*>(control);
            ASSERT_NE(group, nullptr) << row.Name << " is no radio group";
            EXPECT_EQ(group->title(), row.Text) << row.Name;
            EXPECT_EQ(QString::number(group->ItemIndex()), row.Initial) << row.Name;
            // Has to be fatal: the loop below runs to the widget's count and indexes the described
            // items, so a longer group would read past their end.
            ASSERT_EQ(group->ItemCount(), row.Items.size()) << row.Name;
            for (int index = 0; index < group->ItemCount(); ++index) {
                EXPECT_EQ(group->Item(index)->text(), row.Items.at(index)) << row.Name << " item " << index;
                ExpectArial(group->Item(index), 13, row.Name);
                // One column, index 0 at the top.
                if (index > 0) {
                    EXPECT_GT(group->Item(index)->y(), group->Item(index - 1)->y()) << row.Name << " item " << index;
                }
            }
            break;
        }
        case Kind::Panel: {
            // The cast alone does not prove a panel, because QLabel is a QFrame as well. The shape
            // and shadow checks below narrow it down.
            auto* panel = qobject_cast<QFrame*>(control);
            ASSERT_NE(panel, nullptr) << row.Name << " is no panel";
            EXPECT_EQ(panel->frameShape(), QFrame::Panel) << row.Name;
            EXPECT_EQ(panel->frameShadow(), QFrame::Raised) << row.Name;
            // The caption is the panel's own unnamed label, not one of the described ones.
            const QLabel* caption = nullptr;
            // Direct children only, so that a label inside a nested panel is not taken for this
            // one's caption. Described labels have object names and are passed over.
            for (const QLabel* label : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                if (label->objectName().isEmpty())
                    caption = label;
            // A row with text requires a caption label and a row without text forbids one; of the
            // panels listed, only the one named "Panel" has text.
            if (*row.Text == '\0') {
                EXPECT_EQ(caption, nullptr) << row.Name << " has no caption";
            } else {
                ASSERT_NE(caption, nullptr) << row.Name;
                EXPECT_EQ(caption->text(), row.Text) << row.Name;
                EXPECT_EQ(caption->alignment(), Qt::AlignCenter) << row.Name;
                // Together with the alignment this puts the text in the middle whatever size the
                // label has. For the 169 by 25 panel the centre is (84, 12), as QRect::center()
                // halves 168 and 24.
                EXPECT_EQ(caption->geometry().center(), panel->rect().center()) << row.Name;
            }
            break;
        }
        case Kind::Label: {
            auto* label = qobject_cast<QLabel*>(control);
            ASSERT_NE(label, nullptr) << row.Name << " is no label";
            // Compared with its blanks: Label2 must read "Value1= " with the blank at its end. The
            // accessible name of the same label is expected without it.
            EXPECT_EQ(label->text(), row.Text) << row.Name;
            break;
        }
        case Kind::SpinEdit: {
            auto* spinEdit = qobject_cast<TSpinEdit*>(control);
            ASSERT_NE(spinEdit, nullptr) << row.Name << " is no spin edit";
            EXPECT_EQ(spinEdit->text(), row.Initial) << row.Name;
            break;
        }
        case Kind::CheckBox: {
            auto* checkBox = qobject_cast<QCheckBox*>(control);
            ASSERT_NE(checkBox, nullptr) << row.Name << " is no check box";
            EXPECT_EQ(checkBox->text(), row.Text) << row.Name;
            // One side is a std::string so that the characters are compared; two const char
            // pointers would be compared by address.
            EXPECT_EQ(checkBox->isChecked() ? "checked" : "unchecked", std::string(row.Initial)) << row.Name;
            break;
        }
        }
    }
}

// Nothing stands on the scene or in a panel that the description does not list; the client area
// holds the scene itself below them.
TEST_F(WindowDescription, NoControlBeyondTheDescription)
{
    // The table gives 5 children for the form, 4 for Panel1 and 7 for Panel2. "Panel" is left out
    // because it holds its caption label, which has no row.
    for (const char* container : {"form", "Panel1", "Panel2"}) {
        int described = 0;
        for (const ControlRow& row : Description())
            described += QLatin1String(row.Parent) == QLatin1String(container) ? 1 : 0;
        auto children = Control(container)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The scene is a child of the client area but has no row, so it must go before counting.
        // For the two panels this removes nothing.
        children.removeAll(form->Surface()->Widget());
        // A count is enough here, since EveryControlAsDescribed already ties each row to a widget
        // with that name and parent. A larger number therefore means an undescribed widget.
        EXPECT_EQ(children.size(), described) << container;
    }
    EXPECT_EQ(form->Surface()->Widget()->parentWidget(), form->ClientArea());
    EXPECT_EQ(form->Surface()->Widget()->geometry(), form->ClientArea()->rect()) << "the scene fills the client area";
}

TEST_F(WindowDescription, MenuTree)
{
    const QList<QAction*> bar = form->MainMenu1->actions();
    // Fatal, because the loop below takes the bar's actions by the index of the description.
    ASSERT_EQ(bar.size(), MenuTree().size());
    // The checks shared by bar entries and drop-down items. Object names are left to the callers,
    // as they sit on the menu in one case and on the action in the other.
    auto expectItem = [](const QAction* action, const MenuRow& row) {
        EXPECT_EQ(action->text(), row.Caption) << row.Name;
        // In Qt an ampersand in an action's text marks the letter that opens it with Alt.
        EXPECT_FALSE(action->text().contains('&')) << row.Name << ": no access letter";
        EXPECT_TRUE(action->shortcut().isEmpty()) << row.Name << ": no shortcut key";
        EXPECT_FALSE(action->isCheckable()) << row.Name << ": no check mark";
        EXPECT_FALSE(action->isSeparator()) << row.Name;
        EXPECT_TRUE(action->isEnabled()) << row.Name;
        EXPECT_TRUE(action->isVisible()) << row.Name;
    };
    for (std::size_t index = 0; index < MenuTree().size(); ++index) {
        const MenuRow& row = MenuTree()[index];
        const QAction* action = bar.at(static_cast<qsizetype>(index));
        expectItem(action, row);
        // Null for an action that opens no menu, which is how a command on the bar is told from a
        // drop-down.
        const QMenu* dropDown = action->menu();
        if (row.Items.empty()) {
            EXPECT_EQ(dropDown, nullptr) << row.Name << " is a command on the bar";
            EXPECT_EQ(action->objectName(), row.Name);
            continue;
        }
        ASSERT_NE(dropDown, nullptr) << row.Name << " opens a drop-down";
        EXPECT_EQ(dropDown->objectName(), row.Name);
        const QList<QAction*> items = dropDown->actions();
        ASSERT_EQ(items.size(), row.Items.size()) << row.Name;
        for (std::size_t item = 0; item < row.Items.size(); ++item) {
            const QAction* itemAction = items.at(static_cast<qsizetype>(item));
            expectItem(itemAction, row.Items[item]);
            EXPECT_EQ(itemAction->objectName(), row.Items[item].Name);
            // The menus are two levels deep: an item must not open a further menu.
            EXPECT_EQ(itemAction->menu(), nullptr) << row.Items[item].Name;
        }
    }
}

TEST_F(WindowDescription, TabVisitsTheControlsInTheirTabOrder)
{
    std::vector<const ControlRow*> stops;
    AppendTabStops("form", stops);
    // Guards the walk against a changed table. An empty list would also make front() and the
    // remainder below invalid.
    ASSERT_EQ(stops.size(), 9U);
    form->activateWindow();
    // Keyboard focus needs an active window, and activation is up to the window system, so the
    // test waits for it before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The first stop is a radio group, and the focus goes to its item 0, the one checked at the
    // start. The loop then compares the focus with the group as a whole.
    qobject_cast<TRadioGroup*>(Control(stops.front()->Name))->Item(0)->setFocus();
    // Ten passes for nine stops: at index 9 the remainder is 0, so RadioGroup1 is expected once
    // more.
    for (std::size_t index = 0; index <= stops.size(); ++index) {
        // After the last stop Tab comes round to the first again.
        const ControlRow* expected = stops[index % stops.size()];
        EXPECT_EQ(FocusedControl(), Control(expected->Name)) << "tab stop " << index << ": " << expected->Name;
        // The key goes to the widget that holds the focus at that moment, so every step starts
        // from where the last Tab really led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

} // namespace

// What assistive technology sees: the tree under the form, read through Qt's accessibility
// interfaces as the AT-SPI bridge reads it.
class AccessibleWindow : public WindowDescription
{
protected:
    // Every object reachable from the form's accessible interface by walking its children.
    static void Walk(QAccessibleInterface* node, QSet<QObject*>& seen, int depth = 0)
    {
        // The depth limit ends the recursion even if the interfaces should form a cycle. The form
        // counts as depth 0.
        if (node == nullptr || depth > 20)
            return;
        // An accessible node need not have a QObject behind it. Such a node is not recorded, but
        // its children are still visited.
        if (node->object() != nullptr)
            seen.insert(node->object());
        for (int index = 0; index < node->childCount(); ++index)
            Walk(node->child(index), seen, depth + 1);
    }
    // Walks the tree anew on each call and returns a set of its own, so a caller that checks many
    // controls should keep the result.
    QSet<QObject*> Reachable() const
    {
        QSet<QObject*> seen;
        Walk(QAccessible::queryAccessibleInterface(form.get()), seen);
        return seen;
    }
};

// The role expected for each kind. A new kind needs a case here, or NoRole is returned and the
// role check fails for its rows.
QAccessible::Role RoleOf(Kind kind)
{
    switch (kind) {
    case Kind::RadioGroup: return QAccessible::Grouping;
    case Kind::Panel: return QAccessible::Border;
    case Kind::Label: return QAccessible::StaticText;
    case Kind::SpinEdit: return QAccessible::SpinBox;
    case Kind::CheckBox: return QAccessible::CheckBox;
    }
    return QAccessible::NoRole;
}

// The label that names each spin edit, as the form shows it beside the field.
const char* LabelOf(const char* spinEdit)
{
    // These are the accessible names, not the label texts: Label2 shows "Value1= " with a blank at
    // the end, while the field's name is expected without it.
    static const std::pair<const char*, const char*> labels[] = {
        {"SpinEdit1", "Geschwindigkeit"}, {"Wert1", "Value1="}, {"Wert2", "Value2="}, {"Wert3", "Value3="}};
    for (const auto& [field, label] : labels)
        if (QLatin1String(field) == QLatin1String(spinEdit))
            return label;
    return "";
}

TEST_F(AccessibleWindow, EveryControlInTheTreeWithRoleNameAndState)
{
    const QSet<QObject*> reachable = Reachable();
    for (const ControlRow& row : Description()) {
        QWidget* control = Control(row.Name);
        ASSERT_NE(control, nullptr) << row.Name;
        // Asked separately from the interface below, because Qt can supply an interface for a
        // widget that no walk from the form reaches.
        EXPECT_TRUE(reachable.contains(control)) << row.Name << " is not in the accessibility tree";
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(node, nullptr) << row.Name;
        EXPECT_EQ(node->role(), RoleOf(row.Type)) << row.Name;
        const QString name = node->text(QAccessible::Name);
        EXPECT_EQ(name, name.trimmed()) << row.Name << ": a name without blanks at its ends";
        switch (row.Type) {
        case Kind::RadioGroup:
            EXPECT_EQ(name, row.Text) << row.Name;
            for (int index = 0; index < row.Items.size(); ++index) {
                QWidget* item = qobject_cast<TRadioGroup*>(control)->Item(index);
                EXPECT_TRUE(reachable.contains(item)) << row.Name << " item " << index;
                QAccessibleInterface* itemNode = QAccessible::queryAccessibleInterface(item);
                EXPECT_EQ(itemNode->role(), QAccessible::RadioButton) << row.Name << " item " << index;
                EXPECT_EQ(itemNode->text(QAccessible::Name), row.Items.at(index)) << row.Name << " item " << index;
                // Exactly the item whose index equals Initial may be checked: with "0", item 0
                // must be and the others must not.
                EXPECT_EQ(itemNode->state().checked, QString::number(index) == row.Initial) << row.Name << " item " << index;
            }
            break;
        case Kind::Label:
            EXPECT_EQ(name, QString::fromUtf8(row.Text).trimmed()) << row.Name;
            break;
        case Kind::CheckBox:
            EXPECT_EQ(name, row.Text) << row.Name;
            EXPECT_EQ(node->state().checked, std::string(row.Initial) == "checked") << row.Name;
            break;
        case Kind::SpinEdit: {
            EXPECT_EQ(name, LabelOf(row.Name)) << row.Name;
            QAccessibleValueInterface* value = node->valueInterface();
            ASSERT_NE(value, nullptr) << row.Name;
            // The table holds text, so "1" for SpinEdit1 becomes the number 1 before it is
            // compared.
            EXPECT_EQ(value->currentValue(), QVariant(QString::fromUtf8(row.Initial).toInt())) << row.Name;
            // The smallest int is written as a difference because 2147483648 does not fit an int,
            // so negating it would give a wider type.
            EXPECT_EQ(value->minimumValue(), QVariant(-2147483647 - 1)) << row.Name;
            EXPECT_EQ(value->maximumValue(), QVariant(2147483647)) << row.Name;
            EXPECT_TRUE(node->state().focusable) << row.Name;
            break;
        }
        case Kind::Panel:
            break;
        }
    }
}

TEST_F(AccessibleWindow, SceneIsNamedAndDescribedByItsWords)
{
    QWidget* sceneWidget = form->Surface()->Widget();
    EXPECT_TRUE(Reachable().contains(sceneWidget)) << "the scene is not in the accessibility tree";
    QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(sceneWidget);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->role(), QAccessible::Graphic);
    EXPECT_EQ(scene->text(QAccessible::Name), "Szene");
    // This is the description before an example is chosen; it equals the window title.
    EXPECT_EQ(scene->text(QAccessible::Description), "Projekt MORVENTA");
    // Read from Fall when asked: nothing but the view state changes.
    ViewState.Fall = 11;
    // The caption lines are expected as one text, joined by single blanks. The same interface
    // pointer is asked again after each change, so it must not keep an old text.
    EXPECT_EQ(scene->text(QAccessible::Description),
              "Beispiel 9.3: Transparenter W\u00fcrfel und opake Kugel Mit Value1 (0..20) kann die Transparenz des "
              "W\u00fcrfels in Schritten von 0.05 gesteuert werden");
    ViewState.Fall = 1;
    EXPECT_EQ(scene->text(QAccessible::Description),
              "Beispiel 9.1: Rotes Dreieck=opak, blaues Dreieck=transparent Value1 gerade: erst blaues, dann rotes "
              "Dreieck ungerade: erst rotes, dann blaues Dreieck");
}

TEST_F(AccessibleWindow, ValueSetThroughTheValueInterfaceActsAsTyped)
{
    // Chooses example 9.2 first. The other two values are fixed at 10 before the first picture, so
    // that only Wert1 differs between the two pictures.
    form->Fall2->trigger();
    form->Wert2->SetValue(10);
    form->Wert3->SetValue(10);
    const QImage before = form->GrabFramebuffer();
    ASSERT_FALSE(before.isNull()) << "no frame drawn";
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form->Wert1);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->valueInterface(), nullptr);
    // Goes in through the accessibility interface instead of the form's SetValue, and must reach
    // the field, the view state and the picture alike.
    field->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(form->Wert1->Editor()->text(), "20") << "the field shows the value as if typed";
    const QImage after = form->GrabFramebuffer();
    // Fatal, because the loop below reads both pictures at the same coordinates.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(ViewState.Value1, 20);
    // The red triangle of 9.2 goes from alpha 0 to 1: its left part, where it lies alone, turns red.
    int turnedRed = 0;
    // Every second pixel in both directions, a quarter of the picture. A pixel counts only if it
    // changes from exactly (255, 255, 230) to pure red, so blended areas and edges are left out.
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2)
            turnedRed += before.pixel(x, y) == qRgb(255, 255, 230) && after.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    // At one sample in four, more than 100 hits stand for roughly 400 pixels, far more than a few
    // stray ones.
    EXPECT_GT(turnedRed, 100) << "the scene did not change";
}
