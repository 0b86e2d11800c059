// The presenter's keys on a real server: the groups hidden, the scene magnified, full screen, the
// menu by F10 and access keys, and a kept view: the copied command's picture is every pixel of the
// scene on the screen, and the saved PNG and the clipboard's picture are that picture. The tools
// dock beside the scene and cover nothing of it, on X11 and on Weston.
#include "ShownForm.h"

#include "BlendLabWindow.h"
#include "PixelHistoryWindow.h"
#include "RenderSnapshot.h"
#include "SnapshotOptions.h"
#include "WestonShot.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdlib>

#include "ServerInput.h"

namespace {

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// On Weston, the scene's top left in the last screenshot, found there as the top left of the
// clear colour: the scene is the one part of the output in it.
QPoint sceneOrigin;

// What the screen shows now, in device pixels: the X server's root window, or Weston's own
// picture of its output (the second of two, which holds everything committed before the first).
QImage Screenshot()
{
    if (!OnWayland())
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shot = WestonShot();
    if (shot.isNull())
        return shot;
    QPoint topLeft(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 230))
                topLeft = QPoint(std::min(topLeft.x(), x), std::min(topLeft.y(), y));
    sceneOrigin = topLeft;
    return shot;
}

// Where a widget stands on the screen, in device pixels: on X11 as the server has it, on Weston
// from the window's place on the output (a maximized window stands at its top left, below no panel).
QRect OnScreen(const QWidget* widget, const QSize& logical)
{
    const qreal ratio = widget->devicePixelRatioF();
    QPoint logicalTopLeft = widget->mapToGlobal(QPoint(0, 0));
    if (OnWayland()) {
        // Wayland gives a window no place of its own: the maximized form stands at the output's
        // top left, below the title bar that Qt draws itself.
        const QWidget* window = widget->window();
        logicalTopLeft = widget->mapTo(window, QPoint(0, 0)) + (window->geometry().topLeft() - window->frameGeometry().topLeft());
    }
    if (OnWayland() && !sceneOrigin.isNull())
        return {sceneOrigin, QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
    return {QPoint(qRound(logicalTopLeft.x() * ratio), qRound(logicalTopLeft.y() * ratio)),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

// The scene on the screen, in device pixels, and the part of it that shows: on X11 the native
// window's own place as the server has it, within every window above it, which may cut a device
// row or column that Qt's rounding of a fractional zoom gives the scene beyond its parent.
struct TSceneOnScreen
{
    QRect Whole;
    QRect Shown;
};

TSceneOnScreen SceneOnScreen(const TForm1& form)
{
    const QRect computed = OnScreen(form.Surface()->Widget(), form.Surface()->LogicalSize());
    auto* window = dynamic_cast<QWindow*>(form.Surface());
    if (!OnX11() || window == nullptr)
        return {computed, computed};
    Display* display = XOpenDisplay(nullptr);
    const auto placeOf = [display](Window of) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, of, &attributes);
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display, of, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    };
    const QRect whole = placeOf(window->winId());
    QRect shown = whole;
    for (Window current = window->winId();;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0)
            break;
        if (children != nullptr)
            XFree(children);
        if (parent == 0 || parent == root)
            break;
        shown = shown.intersected(placeOf(parent));
        // A window above it along the bottom (the status line) cuts off the rows it covers.
        if (XQueryTree(display, parent, &root, &parent, &children, &count) != 0) {
            bool above = false;
            for (unsigned index = 0; index < count; ++index) {
                if (children[index] == current) {
                    above = true;
                    continue;
                }
                XWindowAttributes attributes{};
                if (!above || XGetWindowAttributes(display, children[index], &attributes) == 0 || attributes.map_state != IsViewable)
                    continue;
                const QRect sibling = placeOf(children[index]);
                if (sibling.intersects(shown) && sibling.left() <= shown.left() && sibling.right() >= shown.right() &&
                    sibling.top() > shown.top())
                    shown.setBottom(sibling.top() - 1);
            }
            if (children != nullptr)
                XFree(children);
            XQueryTree(display, current, &root, &parent, &children, &count);
            if (children != nullptr)
                XFree(children);
        }
        current = parent;
    }
    XCloseDisplay(display);
    return {whole, shown};
}

// The arguments of a copied command, without the program's name.
QStringList ArgumentsOf(const QString& command)
{
    QStringList words = command.split(' ', Qt::SkipEmptyParts);
    EXPECT_FALSE(words.isEmpty());
    if (!words.isEmpty()) {
        EXPECT_EQ(words.front().toStdString(), "morventa-snapshot");
        words.removeFirst();
    }
    return words;
}

// The picture that morventa-snapshot draws for the command, its output put into the folder.
QImage ToolPicture(QStringList arguments, const QTemporaryDir& folder, const QString& name = QStringLiteral("tool.png"))
{
    if (!arguments.isEmpty())
        arguments.last() = folder.filePath(name);
    QProcess tool;
    tool.start(QStringLiteral(MORVENTA_SNAPSHOT), arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "morventa-snapshot " << arguments.join(' ').toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    return QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ, and the first of them as expected against observed.
std::string Difference(const QImage& expected, const QImage& observed)
{
    if (expected.size() != observed.size())
        return "sizes " + std::to_string(expected.width()) + "x" + std::to_string(expected.height()) + " and " +
               std::to_string(observed.width()) + "x" + std::to_string(observed.height());
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != observed.pixel(x, y)) {
                if (differing++ == 0) {
                    const QColor e = expected.pixelColor(x, y);
                    const QColor o = observed.pixelColor(x, y);
                    first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": expected (" +
                            std::to_string(e.red()) + ", " + std::to_string(e.green()) + ", " + std::to_string(e.blue()) +
                            "), observed (" + std::to_string(o.red()) + ", " + std::to_string(o.green()) + ", " +
                            std::to_string(o.blue()) + ")";
                }
            }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ," + first;
}

// The pixels of a view's frame that differ from the clear colour, and their bounds.
QRect TextPixels(const TSnapshotView& view, int* count)
{
    TViewState discarded;
    TOffscreenRenderer renderer(view.PixelSize().width(), view.PixelSize().height(), discarded, view.Scale);
    const QImage picture = RenderSnapshot(renderer, view).convertToFormat(QImage::Format_RGB32);
    TOffscreenRenderer::ReleaseCurrent();
    QRect bounds;
    *count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 230)) {
                bounds = bounds.united(QRect(x, y, 1, 1));
                ++*count;
            }
    return bounds;
}

// Keys as the platform gives them: through the X server. Weston's headless back end has no seat,
// so no window there is active and no key arrives: the form's action bound to the key is
// triggered instead, which the X11 runs show the key reaching.
void Press(Qt::Key qtKey, KeySym key, Qt::KeyboardModifiers modifiers = {}, std::vector<KeySym> held = {})
{
    if (OnX11()) {
        KeysThroughTheServer({key}, held);
        return;
    }
    ASSERT_NE(Form1, nullptr);
    const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, qtKey));
    for (QAction* action : Form1->actions())
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut == pressed || (qtKey == Qt::Key_Plus && shortcut == QKeySequence(Qt::Key_Plus))) {
                action->trigger();
                QTest::qWait(100);
                return;
            }
    ADD_FAILURE() << "no action of the form takes " << pressed.toString().toStdString();
}

void CopyCommandKeys()
{
    Press(Qt::Key_C, XK_c, Qt::ControlModifier | Qt::ShiftModifier, {XK_Control_L, XK_Shift_L});
}

struct ViewCase
{
    const char* Name;
    std::uint8_t Fall;
    std::int32_t Value1, Value2, Value3;
    int Motion;                 // the item of "Bewegungen"
    float Angle;
    int Projection;             // the item of "Projektionsart"
    int Viewpoint;              // the item of "Blickpunkt"
    int MagnifySteps;           // presses of + from 1
    bool Small;                 // a window of 1024 x 700 device pixels instead of the maximized one
};

const ViewCase ViewCases[] = {
    {"Example92", 2, 20, 10, 10, 0, 0, 0, 0, 0, false},
    {"Example92Magnified", 2, 12, 14, 16, 0, 0, 0, 0, 3, false},
    {"Example93Turning", 11, 10, 0, 0, 2, 60, 0, 0, 0, false},
    {"Example93TurningMagnified", 11, 10, 0, 0, 2, 61, 0, 1, 4, false},
    {"Example94", 12, 10, 0, 0, 4, 30, 0, 0, 0, false},
    {"Example94FromAboveMagnified", 12, 10, 0, 0, 4, 33, 0, 3, 8, false},
    {"Small92", 2, 20, 10, 10, 0, 0, 0, 0, 0, true},
    {"Small92Magnified", 2, 20, 10, 10, 0, 0, 1, 0, 2, true},
    {"Small93Turning", 11, 10, 0, 0, 2, 60, 0, 0, 0, true},
    {"Small93TurningMagnified", 11, 10, 0, 0, 1, 45, 0, 2, 5, true},
    {"Small94", 12, 10, 0, 0, 4, 30, 0, 0, 0, true},
    {"Small94Magnified", 12, 10, 0, 0, 4, 30, 0, 0, 1, true},
};

class Presenter : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        if (testing::Test::HasFatalFailure())
            return;
        form->Timer1->stop();
        if (OnX11()) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
    }

    // A window of 1024 x 700 device pixels, frame included, for a small screen.
    void MakeSmall()
    {
        form->showNormal();
        const qreal ratio = form->devicePixelRatioF();
        const QMargins frame(form->geometry().left() - form->frameGeometry().left(), form->geometry().top() - form->frameGeometry().top(),
                             form->frameGeometry().right() - form->geometry().right(),
                             form->frameGeometry().bottom() - form->geometry().bottom());
        const QSize outer(qRound(1024 / ratio), qRound(700 / ratio));
        form->resize(outer.shrunkBy(frame));
        ASSERT_TRUE(QTest::qWaitFor([this, outer, frame] { return form->size() == outer.shrunkBy(frame) && form->Surface()->IsShown(); }, 5000));
        QTest::qWait(300);
    }

    void SetView(const ViewCase& given)
    {
        ViewState.Fall = given.Fall;
        form->Wert1->SetValue(given.Value1);
        form->Wert2->SetValue(given.Value2);
        form->Wert3->SetValue(given.Value3);
        SelectMotion(ViewState, given.Motion);
        SelectProjection(ViewState, given.Projection);
        SelectViewpoint(ViewState, given.Viewpoint);
        // The tick turns the scene by the speed, 1, before it draws.
        ViewState.Angle = given.Motion != 0 ? given.Angle - 1 : 0;
    }

    // One timer tick, once the surface is on the screen.
    void Tick()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Surface()->IsShown(); }));
        const int before = form->FramesDrawn();
        form->Timer1Timer(form->Timer1);
        ASSERT_EQ(form->FramesDrawn(), before + 1) << "the tick drew no frame";
        QTest::qWait(OnWayland() ? 200 : 50);
    }

    QString CopiedCommand()
    {
        // Without a seat, Weston gives no clipboard: the command is the one the key would copy.
        if (!OnX11())
            return form->CopyCommand();
        QGuiApplication::clipboard()->clear();
        CopyCommandKeys();
        QString command;
        EXPECT_TRUE(QTest::qWaitFor([&command] {
            command = QGuiApplication::clipboard()->text();
            return command.startsWith(QLatin1String("morventa-snapshot "));
        }, 3000)) << "Ctrl+Shift+C copied no command";
        return command;
    }

    // The scene as the screen shows it, and the tool's picture cut alike: the part of the scene
    // that a window above it cuts off, at most one device row and column, shows nothing to compare.
    std::pair<QImage, QImage> ShownScene(const QImage& expected)
    {
        const QImage shot = Screenshot();
        EXPECT_FALSE(shot.isNull()) << "no screenshot";
        const TSceneOnScreen scene = SceneOnScreen(*form);
        EXPECT_EQ(scene.Whole.size(), expected.size()) << "the scene's drawable is not the tool's picture's size";
        EXPECT_LE(scene.Whole.width() - scene.Shown.width(), 1);
        EXPECT_LE(scene.Whole.height() - scene.Shown.height(), 1);
        EXPECT_EQ(scene.Shown.topLeft(), scene.Whole.topLeft());
        return {expected.copy(QRect(QPoint(0, 0), scene.Shown.size())), shot.copy(scene.Shown)};
    }

    QTemporaryDir folder;
};

// Each view at this zoom, maximized and in a small window, plain and magnified: with the groups
// hidden by F9, the scene on the screen is, pixel for pixel, the picture of the command that
// Ctrl+Shift+C copied, and that picture holds the title and every caption whole.
TEST_F(Presenter, HiddenGroupsShowTheCopiedCommandsPictureWithItsTextsWhole)
{
    Press(Qt::Key_F9, XK_F9);
    ASSERT_TRUE(form->ControlsHidden()) << "F9 did not hide the groups";
    for (const QWidget* group : std::initializer_list<const QWidget*>{form->RadioGroup1, form->RadioGroup2, form->Panel1,
                                                                      form->Panel2, form->RadioGroup3})
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
    ASSERT_NE(form->StatusLine(), nullptr);
    EXPECT_TRUE(form->StatusLine()->isVisible()) << "no status line with the groups hidden";
    EXPECT_TRUE(form->MainMenu1->isVisible());

    bool small = false;
    int count = 0;
    // A screen of 1024 x 700 at the zoom 1: at 1,5 or 2 the description's captions, 15 pixels
    // times the zoom, are wider than such a scene (a teacher zooms a projector's screen).
    const bool smallScreenToo = form->devicePixelRatioF() == 1.0;
    for (const ViewCase& given : ViewCases) {
        SCOPED_TRACE(given.Name);
        if (given.Small && !smallScreenToo)
            continue;
        if (given.Small && !small) {
            MakeSmall();
            small = true;
        }
        SetView(given);
        while (ViewState.Magnification > 1.0)
            Press(Qt::Key_Minus, XK_minus);
        for (int press = 0; press < given.MagnifySteps; ++press)
            Press(Qt::Key_Plus, XK_plus, Qt::ShiftModifier, {XK_Shift_L});
        const double magnification = 1.0 + 0.25 * given.MagnifySteps;
        EXPECT_EQ(ViewState.Magnification, magnification) << "+ pressed " << given.MagnifySteps << " times";
        Tick();
        if (magnification != 1.0) {
            EXPECT_TRUE(form->windowTitle().contains(MagnificationText(magnification)))
                << "the title does not show the magnification: " << form->windowTitle().toStdString();
            EXPECT_TRUE(form->StatusLine()->text().contains(MagnificationText(magnification)))
                << form->StatusLine()->text().toStdString();
        } else {
            EXPECT_EQ(form->windowTitle(), ProgramTitle);
        }
        EXPECT_TRUE(form->StatusLine()->text().contains(QStringLiteral("Value1 = %1").arg(given.Value1)))
            << form->StatusLine()->text().toStdString();
        // Read from the back of the class, whole: the line is as wide as its text wants.
        EXPECT_LE(form->StatusLine()->sizeHint().width(), form->StatusLine()->width())
            << "the status line is cut: " << form->StatusLine()->text().toStdString();
        const QString command = CopiedCommand();
        const QStringList arguments = ArgumentsOf(command);
        const QImage expected = ToolPicture(arguments, folder);
        ASSERT_FALSE(expected.isNull());
        const auto [expectedShown, shown] = ShownScene(expected);
        if (const char* keep = std::getenv("MORVENTA_PRESENTER_SHOTS")) {
            QDir().mkpath(QString::fromLocal8Bit(keep));
            Screenshot().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("%1-screen.png").arg(given.Name)));
        }
        EXPECT_EQ(Difference(expectedShown, shown), "") << command.toStdString();
        if (const char* keep = std::getenv("MORVENTA_PRESENTER_SHOTS")) {
            expected.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("%1-tool.png").arg(given.Name)));
            shown.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("%1-scene.png").arg(given.Name)));
            if (expectedShown.size() == shown.size()) {
                QImage difference = expectedShown;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        if (expectedShown.pixel(x, y) != shown.pixel(x, y))
                            difference.setPixel(x, y, qRgb(255, 0, 255));
                difference.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("%1-difference.png").arg(given.Name)));
            }
        }

        // Whole: the frame's first two steps, the title and the captions, touch no edge of the
        // scene, and in perspective take as many pixels as in a picture of the same height and
        // three times the width, where they stand alike about the centre with room to spare.
        QString problem;
        const auto options = ParseSnapshotArguments(arguments, problem);
        ASSERT_TRUE(options) << problem.toStdString();
        TSnapshotView texts = options->View;
        texts.DrawnSteps = 2;
        TSnapshotView wide = texts;
        wide.Size.setWidth(texts.Size.width() * 3);
        const QRect bounds = TextPixels(texts, &count);
        EXPECT_GT(count, 0);
        if (texts.Projection == QLatin1String("perspective")) {
            int wideCount = 0;
            TextPixels(wide, &wideCount);
            EXPECT_EQ(count, wideCount) << "the title or a caption is cut at a side";
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), texts.PixelSize()).adjusted(1, 1, -1, -1).contains(bounds))
            << "the texts at " << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height()
            << " touch the edge of the scene";
    }
    Press(Qt::Key_F9, XK_F9);
    EXPECT_FALSE(form->ControlsHidden());
    EXPECT_TRUE(form->Panel2->isVisible());
    EXPECT_FALSE(form->statusBar()->isVisible()) << "the status line stays with the groups shown";
}

// The magnification from 1 to 3 in quarters: + and - and Ctrl with the wheel, never past the
// ends; and it starts at 1.
TEST_F(Presenter, PlusMinusAndTheWheelMagnifyInQuartersFromOneToThree)
{
    EXPECT_EQ(ViewState.Magnification, 1.0);
    for (int press = 0; press < 10; ++press)
        Press(Qt::Key_Plus, XK_plus, Qt::ShiftModifier, {XK_Shift_L});
    EXPECT_EQ(ViewState.Magnification, 3.0);
    Press(Qt::Key_Minus, XK_minus);
    EXPECT_EQ(ViewState.Magnification, 2.75);
    Press(Qt::Key_Minus, XK_KP_Subtract);
    EXPECT_EQ(ViewState.Magnification, 2.5);
    if (OnX11()) {
        // The wheel down, two notches, over the scene, with Ctrl held.
        const QRect scene = SceneOnScreen(*form).Whole;
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XTestFakeMotionEvent(display, DefaultScreen(display), scene.center().x(), scene.center().y(), 0);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), True, 0);
        for (int notch = 0; notch < 2; ++notch) {
            XTestFakeButtonEvent(display, 5, True, 0);
            XTestFakeButtonEvent(display, 5, False, 0);
        }
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), False, 0);
        XSync(display, False);
        XCloseDisplay(display);
        ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Magnification == 2.0; }, 3000))
            << "Ctrl and two notches of the wheel gave " << ViewState.Magnification;
        // The wheel alone magnifies nothing.
        display = XOpenDisplay(nullptr);
        XTestFakeButtonEvent(display, 4, True, 0);
        XTestFakeButtonEvent(display, 4, False, 0);
        XSync(display, False);
        XCloseDisplay(display);
        QTest::qWait(200);
        EXPECT_EQ(ViewState.Magnification, 2.0);
    }
    for (int press = 0; press < 12; ++press)
        Press(Qt::Key_Minus, XK_minus);
    EXPECT_EQ(ViewState.Magnification, 1.0);
    EXPECT_EQ(form->windowTitle(), ProgramTitle);
}

// A spin edit keeps the keys it takes: + and - are typed into it, and Ctrl+C copies its text.
TEST_F(Presenter, ASpinEditKeepsTheKeysItTakes)
{
    if (!OnX11())
        GTEST_SKIP() << "the focus through the server's keys";
    form->Wert1->setFocus();
    form->Wert1->findChild<QLineEdit*>()->selectAll();
    KeysThroughTheServer({XK_plus}, {XK_Shift_L});
    KeysThroughTheServer({XK_5});
    EXPECT_EQ(ViewState.Magnification, 1.0) << "+ in a spin edit magnified the scene";
    EXPECT_EQ(form->Wert1->findChild<QLineEdit*>()->text().toStdString(), "+5");
    form->Wert1->findChild<QLineEdit*>()->selectAll();
    KeysThroughTheServer({XK_c}, {XK_Control_L});
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "+5") << "Ctrl+C did not copy the field's text";
    KeysThroughTheServer({XK_minus});
    EXPECT_EQ(ViewState.Magnification, 1.0);
}

// F11 gives the scene the whole screen with the status line, and takes the window back.
TEST_F(Presenter, F11GoesFullScreenWithTheStatusLineAndBack)
{
    if (!OnX11())
        GTEST_SKIP() << "keys through the X server";
    Press(Qt::Key_F11, XK_F11);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->isFullScreen(); }, 3000)) << "F11 gave no full screen";
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->geometry() == form->screen()->geometry(); }, 3000));
    ASSERT_NE(form->StatusLine(), nullptr);
    EXPECT_TRUE(form->StatusLine()->isVisible());
    EXPECT_TRUE(form->Panel2->isVisible()) << "full screen keeps the groups until F9";
    Press(Qt::Key_F11, XK_F11);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isFullScreen() && (form->windowState() & Qt::WindowMaximized); }, 3000))
        << "F11 did not bring the maximized window back";
    EXPECT_FALSE(form->statusBar()->isVisible());
}

// F10 opens the first drop-down, whose opening sets the values to 0 as any opening does; an
// access key opens another drop-down, another chooses the item, and the captions stay the
// description's.
TEST_F(Presenter, F10AndAccessKeysChooseAnExample)
{
    if (!OnX11())
        GTEST_SKIP() << "keys through the X server";
    form->Wert1->SetValue(7);
    form->SpinEdit1->setFocus();
    KeysThroughTheServer({XK_F10});
    EXPECT_EQ(QApplication::activePopupWidget(), form->Fall1bis) << "F10 opened no drop-down";
    EXPECT_EQ(form->Wert1->Value(), 0) << "the drop-down opened without its handler";
    form->Wert1->SetValue(7);
    KeysThroughTheServer({XK_3});
    EXPECT_EQ(QApplication::activePopupWidget(), form->Fall11bis);
    EXPECT_EQ(form->Wert1->Value(), 0) << "the drop-down \"Beispiele 9.3 + 9.4  ||\" did not open";
    KeysThroughTheServer({XK_4});
    EXPECT_TRUE(QTest::qWaitFor([] { return ViewState.Fall == 12; }, 3000)) << "4 did not choose Beispiel 9.4";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    KeysThroughTheServer({XK_F10});
    KeysThroughTheServer({XK_2});
    EXPECT_TRUE(QTest::qWaitFor([] { return ViewState.Fall == 2; }, 3000)) << "1, 2 did not choose Beispiel 9.2";
    QStringList captions;
    for (const QAction* action : form->MainMenu1->actions())
        captions << action->text();
    EXPECT_EQ(captions.join(" | ").toStdString(), "Beispiele 9.1 + 9.2  || | Beispiele 9.3 + 9.4  || | Ende");
    EXPECT_EQ(form->Fall12->text().toStdString(), "Beispiel 9.4 (Opake Kugel in einem transparenten W\u00fcrfel)");
}

// The frame kept: the saved PNG (Ctrl+S, through the file dialog) and the clipboard's picture
// (Ctrl+C) are the copied command's picture, and the saving replaces nothing when it fails.
TEST_F(Presenter, SavedAndCopiedFramesAreTheCommandsPicture)
{
    SetView(ViewCases[3]);
    ViewState.Magnification = 1.75;
    Tick();
    const QStringList arguments = ArgumentsOf(CopiedCommand());
    const QImage expected = ToolPicture(arguments, folder);
    ASSERT_FALSE(expected.isNull());

    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, XK_c, Qt::ControlModifier, {XK_Control_L});
    QImage copied;
    ASSERT_TRUE(QTest::qWaitFor([&copied] {
        copied = QGuiApplication::clipboard()->image();
        return !copied.isNull();
    }, 5000)) << "Ctrl+C put no picture on the clipboard";
    EXPECT_EQ(Difference(expected, copied.convertToFormat(QImage::Format_RGB32)), "");

    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    bool dialogSeen = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialogSeen = true;
        // Typed into the dialog's name field, as a user types it.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr)
            return;
        name->setText(saved);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Press(Qt::Key_S, XK_s, Qt::ControlModifier, {XK_Control_L});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 5000))
        << "Ctrl+S saved nothing; dialog seen: " << dialogSeen << "; modal now: "
        << (QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget()->metaObject()->className() : "none");
    EXPECT_EQ(Difference(expected, QImage(saved).convertToFormat(QImage::Format_RGB32)), "");

    // Into a missing folder: one line, nothing made.
    QString problem;
    EXPECT_FALSE(TForm1::SaveFrame(*form->LastFrame(), folder.filePath(QStringLiteral("missing/frame.png")), problem));
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(problem.contains('\n'));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

// Both tools dock beside the scene: the scene's area narrows to what is left, nothing of a tool is
// over the scene, and the scene on the screen is the copied command's picture. Each tool scrolls
// inside itself and shows every text whole; it can float out and dock again.
TEST_F(Presenter, DockedToolsStandBesideTheSceneAndCoverNothingOfIt)
{
    const QSize before = form->Surface()->LogicalSize();
    form->EnablePixelHistory();
    form->EnableBlendLab();
    TPixelHistoryWindow* history = form->PixelHistoryWindow();
    TBlendLabWindow* lab = form->BlendLabWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->isVisible() && lab->isVisible(); }, 5000));
    QTest::qWait(500);
    EXPECT_EQ(form->dockWidgetArea(history), Qt::RightDockWidgetArea);
    EXPECT_EQ(form->dockWidgetArea(lab), Qt::RightDockWidgetArea);
    EXPECT_FALSE(history->isFloating());
    EXPECT_LT(form->Surface()->LogicalSize().width(), before.width()) << "the scene did not narrow";

    form->SetControlsHidden(true);
    SetView(ViewCases[3]);
    Tick();
    const QString command = CopiedCommand();
    const QImage expected = ToolPicture(ArgumentsOf(command), folder);
    const auto [expectedShown, shown] = ShownScene(expected);
    EXPECT_EQ(Difference(expectedShown, shown), "") << command.toStdString();
    if (const char* keep = std::getenv("MORVENTA_PRESENTER_SHOTS")) {
        QDir().mkpath(QString::fromLocal8Bit(keep));
        Screenshot().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("docked-screen.png")));
    }
    // The lab's set-ups, chosen in its controls: a method in passes, and one that the sRGB
    // blending leaves undrawn; each frame is its command's picture.
    const struct
    {
        const char* Name;
        int Method;  // the method box's item data: the method's code times 100, plus weighted's equation
        bool Srgb;
    } setups[] = {{"weighted, equation 7", static_cast<int>(TOitMethod::Weighted) * 100 + 7, false},
                  {"depth peeling under sRGB", static_cast<int>(TOitMethod::Peel) * 100, true}};
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.Name);
        lab->Method->setCurrentIndex(lab->Method->findData(setup.Method));
        lab->Srgb->setChecked(setup.Srgb);
        Tick();
        const QString labCommand = CopiedCommand();
        EXPECT_EQ(labCommand.contains(QLatin1String("--oit")), !setup.Srgb) << labCommand.toStdString();
        const QImage labExpected = ToolPicture(ArgumentsOf(labCommand), folder);
        const auto [labExpectedShown, labShown] = ShownScene(labExpected);
        EXPECT_EQ(Difference(labExpectedShown, labShown), "") << labCommand.toStdString();
    }
    // In the form's own pixels, which both window systems give alike.
    const QWidget* sceneWidget = form->Surface()->Widget();
    const QRect scene(sceneWidget->mapTo(form.get(), QPoint(0, 0)), form->Surface()->LogicalSize());
    for (QDockWidget* dock : std::initializer_list<QDockWidget*>{history, lab}) {
        const QRect placed(dock->mapTo(form.get(), QPoint(0, 0)), dock->size());
        EXPECT_FALSE(placed.intersects(scene)) << dock->windowTitle().toStdString() << " over the scene";
        EXPECT_TRUE(form->rect().contains(placed)) << dock->windowTitle().toStdString() << " leaves the window";
        // Every label whole: as wide as its text needs, as high as its wrapped lines.
        for (const QLabel* label : dock->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needed) << "clipped: " << label->text().toStdString();
            if (!label->wordWrap())
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << "clipped: " << label->text().toStdString();
        }
        EXPECT_NE(dock->findChild<QAbstractScrollArea*>(), nullptr) << "nothing in it scrolls";
    }

    // Floated out as a window of its own, the scene widens; docked again, it stands where it stood.
    lab->setFloating(true);
    ASSERT_TRUE(QTest::qWaitFor([lab] { return lab->isFloating() && lab->isVisible(); }, 3000));
    lab->setFloating(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lab->isFloating() && form->dockWidgetArea(lab) == Qt::RightDockWidgetArea; }, 3000));
    // Closed, it is reopened from "Werkzeuge  ||" where it was.
    lab->close();
    ASSERT_FALSE(lab->isVisible());
    form->BlendLabAction()->trigger();
    EXPECT_TRUE(lab->isVisible());
    EXPECT_FALSE(lab->isFloating());
}

// Magnified, the bodies grow about the scene's centre by the factor, as the narrowed projection
// scales every point's distance from the centre, and the title and the captions stay, pixel for
// pixel, where they stood.
TEST(Magnification, TheBodiesGrowAboutTheCentreTheTextsStay)
{
    TSnapshotView view;
    view.Example = QStringLiteral("9.2");
    view.Value1 = view.Value2 = view.Value3 = 10;
    view.Size = QSize(900, 700);
    for (const QString& projection : {QStringLiteral("perspective"), QStringLiteral("parallel")}) {
        SCOPED_TRACE(projection.toStdString());
        view.Projection = projection;
        TSnapshotView texts = view;
        texts.DrawnSteps = 2;
        TSnapshotView bodies = view;
        bodies.Text = false;
        int count = 0;
        TSnapshotView magnifiedTexts = texts;
        magnifiedTexts.Magnify = 2.0;
        TSnapshotView magnifiedBodies = bodies;
        magnifiedBodies.Magnify = 2.0;
        const QRect plain = TextPixels(bodies, &count);
        const QRect magnified = TextPixels(magnifiedBodies, &count);
        // Distances from the centre (450, 350) double, within a pixel of rasterisation.
        const auto doubled = [](int edge, int centre) { return centre + 2 * (edge - centre); };
        EXPECT_NEAR(magnified.left(), doubled(plain.left(), 450), 2);
        EXPECT_NEAR(magnified.right(), doubled(plain.right(), 450), 2);
        EXPECT_NEAR(magnified.top(), doubled(plain.top(), 350), 2);
        EXPECT_NEAR(magnified.bottom(), doubled(plain.bottom(), 350), 2);
        TViewState discarded;
        TOffscreenRenderer renderer(900, 700, discarded);
        const QImage textsAlone = RenderSnapshot(renderer, texts);
        const QImage textsMagnified = RenderSnapshot(renderer, magnifiedTexts);
        TOffscreenRenderer::ReleaseCurrent();
        EXPECT_EQ(Difference(textsAlone.convertToFormat(QImage::Format_RGB32), textsMagnified.convertToFormat(QImage::Format_RGB32)), "")
            << "the texts moved with the magnification";
    }
}

} // namespace
