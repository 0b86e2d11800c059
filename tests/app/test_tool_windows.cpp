// The tools "Pixelverlauf" and "Mischlabor": their drop-down before "Ende", reached by the
// keyboard through the server, and under a window manager their docks beside the scene and a
// floating tool's place.
#include "ShownForm.h"

#include "BlendLabWindow.h"
#include "PixelHistoryWindow.h"

#include <QDockWidget>
#include <QMenuBar>
#include <QScreen>

#include <cstdlib>
#include <functional>

#include "ServerInput.h"
#include "XWindows.h"

#include <X11/Xatom.h>

namespace {

// The titles on the menu bar, left to right.
QStringList BarTitles(const TForm1& form)
{
    QStringList titles;
    for (const QAction* action : form.MainMenu1->actions())
        titles << action->text();
    return titles;
}

struct MenuCase
{
    const char* Name;
    bool History;
    bool Lab;
};

class ToolsMenu : public ShownFormTest, public testing::WithParamInterface<MenuCase> {};

// Without a tool the bar is the three items of the description; with either, "Werkzeuge  ||" stands
// before "Ende" with both commands, and "Ende" stays last.
TEST_P(ToolsMenu, StandsBeforeEndeOnlyWithATool)
{
    const MenuCase& given = GetParam();
    if (given.History)
        form->EnablePixelHistory();
    if (given.Lab)
        form->EnableBlendLab();
    QStringList expected{QStringLiteral("Beispiele 9.1 + 9.2  ||"), QStringLiteral("Beispiele 9.3 + 9.4  ||")};
    if (given.History || given.Lab)
        expected << QStringLiteral("Werkzeuge  ||");
    expected << QStringLiteral("Ende");
    EXPECT_EQ(BarTitles(*form).join(" | ").toStdString(), expected.join(" | ").toStdString());
    if (!given.History && !given.Lab) {
        EXPECT_EQ(form->ToolsMenu(), nullptr);
        return;
    }
    ASSERT_NE(form->ToolsMenu(), nullptr);
    QStringList items;
    for (const QAction* action : form->ToolsMenu()->actions())
        items << action->text();
    EXPECT_EQ(items.join(" | ").toStdString(), "Pixelverlauf | Mischlabor");
}

INSTANTIATE_TEST_SUITE_P(Options, ToolsMenu,
                         testing::Values(MenuCase{"none", false, false}, MenuCase{"history", true, false},
                                         MenuCase{"lab", false, true}, MenuCase{"both", true, true}),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.Name); });

// The keyboard alone: Alt opens the bar, Right twice reaches "Werkzeuge  ||", Down opens it, and
// Return chooses the item; each item opens its window again once it is closed, and the next title
// after the drop-down is "Ende".
TEST_F(ShownFormTest, TheToolsAreReachedByKeyboardThroughTheServer)
{
    if (!OnX11())
        GTEST_SKIP() << "keys reach the program through the X server only";
    form->EnablePixelHistory();
    form->EnableBlendLab();
    TPixelHistoryWindow* history = form->PixelHistoryWindow();
    TBlendLabWindow* lab = form->BlendLabWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
    struct Case
    {
        const char* Item;
        QWidget* Window;
        std::vector<KeySym> Keys;  // after Alt
    };
    const Case cases[] = {{"Pixelverlauf", history, {XK_Right, XK_Right, XK_Down, XK_Return}},
                          {"Mischlabor", lab, {XK_Right, XK_Right, XK_Down, XK_Down, XK_Return}}};
    for (const Case& given : cases) {
        history->close();
        lab->close();
        ASSERT_FALSE(given.Window->isVisible());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->SpinEdit1->setFocus();
        KeysThroughTheServer({XK_Alt_L});
        for (const KeySym key : given.Keys)
            KeysThroughTheServer({key});
        EXPECT_TRUE(QTest::qWaitFor([&] { return given.Window->isVisible(); }, 3000))
            << given.Item << " did not open from the keyboard";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    // From the open drop-down, Right goes on to "Ende", the last title, which is a command.
    const QList<QAction*> bar = form->MainMenu1->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar.at(bar.size() - 2)->menu(), form->ToolsMenu());
    EXPECT_EQ(bar.last(), form->Ende1);
}

// Whether a window manager runs on the display: it names its check window on the root.
bool WindowManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool runs = XGetWindowProperty(display, DefaultRootWindow(display),
                                         XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                         XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
                      count == 1;
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return runs;
}

// The form as the program starts it: maximized, with both tools asked for before it is on the
// screen. Runs only under a window manager (tests/app/with_openbox.sh).
class UnderAWindowManager : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("MORVENTA_WINDOW_MANAGER") == nullptr)
            GTEST_SKIP() << "needs a window manager: run under tests/app/with_openbox.sh";
        ASSERT_TRUE(QTest::qWaitFor(WindowManagerRuns, 10000)) << "the window manager did not start";
        ViewState = TViewState{};
        form = std::make_unique<TForm1>();
        form->showMaximized();
        form->EnablePixelHistory();
        form->EnableBlendLab();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return (form->windowState() & Qt::WindowMaximized) && form->PixelHistoryWindow()->isVisible() &&
                   form->BlendLabWindow()->isVisible();
        }, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->BlendLabWindow()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->PixelHistoryWindow()));
        QTest::qWait(300);  // the window manager's frames
    }
    void TearDown() override { form.reset(); }

    // What a tool window must not cover, on the screen: the menu bar and the five groups.
    std::vector<std::pair<std::string, QRect>> KeptClear() const
    {
        std::vector<std::pair<std::string, QRect>> rectangles{
            {"the menu bar", QRect(form->MainMenu1->mapToGlobal(QPoint(0, 0)), form->MainMenu1->size())}};
        for (const QWidget* group : std::initializer_list<const QWidget*>{form->RadioGroup1, form->RadioGroup2, form->Panel1,
                                                                          form->Panel2, form->RadioGroup3})
            rectangles.emplace_back(group->objectName().toStdString(), QRect(group->mapToGlobal(QPoint(0, 0)), group->size()));
        return rectangles;
    }

    std::unique_ptr<TForm1> form;
};

std::string Text(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// Each tool docks beside the scene, inside the form, clear of the menu, the controls and the other
// tool, and the scene narrows to what is left.
TEST_F(UnderAWindowManager, ToolWindowsOpenBesideTheControls)
{
    const QRect inForm(form->mapToGlobal(QPoint(0, 0)), form->size());
    const QRect scene(form->Surface()->Widget()->mapToGlobal(QPoint(0, 0)), form->Surface()->LogicalSize());
    for (QDockWidget* window : std::initializer_list<QDockWidget*>{form->PixelHistoryWindow(), form->BlendLabWindow()}) {
        const QRect placed(window->mapToGlobal(QPoint(0, 0)), window->size());
        const std::string name = window->windowTitle().toStdString();
        EXPECT_FALSE(window->isFloating()) << name;
        EXPECT_TRUE(inForm.contains(placed)) << name << " at " << Text(placed) << " leaves the form";
        EXPECT_FALSE(placed.intersects(scene)) << name << " at " << Text(placed) << " covers the scene at " << Text(scene);
        for (const auto& [what, rectangle] : KeptClear())
            EXPECT_FALSE(placed.intersects(rectangle))
                << name << " at " << Text(placed) << " covers " << what << " at " << Text(rectangle);
    }
    const QRect history(form->PixelHistoryWindow()->mapToGlobal(QPoint(0, 0)), form->PixelHistoryWindow()->size());
    const QRect lab(form->BlendLabWindow()->mapToGlobal(QPoint(0, 0)), form->BlendLabWindow()->size());
    EXPECT_FALSE(history.intersects(lab)) << "the tools cover each other: " << Text(history) << " and " << Text(lab);
}

// A tool the user floated out by its button and dragged elsewhere by its title bar reopens there,
// once closed by its close button, from the menu.
TEST_F(UnderAWindowManager, AToolWindowReopensWhereTheUserLeftIt)
{
    TBlendLabWindow* lab = form->BlendLabWindow();
    lab->setFloating(true);
    ASSERT_TRUE(QTest::qWaitFor([lab] { return lab->isFloating() && lab->isVisible(); }, 3000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
    QTest::qWait(300);  // the window manager's frame
    const QRect before = lab->frameGeometry();
    // A floating tool draws its own title bar, above its contents.
    const int contentsTop = lab->widget()->mapToGlobal(QPoint(0, 0)).y();
    const QPoint grip(before.center().x(), (lab->geometry().top() + contentsTop) / 2);
    const QPoint offset(before.x() > 400 ? -300 : 300, 150);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XTestFakeMotionEvent(display, DefaultScreen(display), grip.x(), grip.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    QTest::qWait(100);
    for (int step = 1; step <= 10; ++step) {
        XTestFakeMotionEvent(display, DefaultScreen(display), grip.x() + offset.x() * step / 10,
                             grip.y() + offset.y() * step / 10, 0);
        XSync(display, False);
        QTest::qWait(30);
    }
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lab->frameGeometry().topLeft() == before.topLeft() + offset; }, 3000))
        << "the drag left the lab at " << Text(lab->frameGeometry()) << ", from " << Text(before);
    const QRect left = lab->frameGeometry();

    lab->close();
    ASSERT_TRUE(QTest::qWaitFor([lab] { return !lab->isVisible(); }));
    form->BlendLabAction()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
    QTest::qWait(300);
    EXPECT_TRUE(lab->isFloating());
    EXPECT_EQ(Text(lab->frameGeometry()), Text(left)) << "the lab did not reopen where it was left";
}

} // namespace
