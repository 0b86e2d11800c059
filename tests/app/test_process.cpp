// The program as a process: the close button ends it with 0; without a display it says so.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QImage>
#include <QRect>

// Xlib defines macros such as None and Bool, so it comes after the test framework.
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

// The window states the program asked the window manager for, by name.
std::set<std::string> NetWmState(Display* display, Window window)
{
    std::set<std::string> names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long index = 0; index < count; ++index) {
            char* name = XGetAtomName(display, atoms[index]);
            names.insert(name);
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

// A key's value in the installed desktop entry, or "" when it has none.
std::string DesktopEntryValue(const char* key)
{
    QFile entry(MORVENTA_DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QByteArray prefix = QByteArray(key) + '=';
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).toStdString();
    return {};
}

TEST(Process, ShowsMaximizedAndTheCloseButtonEndsWithExitCodeZero)
{
    XSetErrorHandler(IgnoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs an X display";
    QProcess program;
    program.start(MORVENTA_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    std::set<Window> showing;
    for (int attempt = 0; attempt < 100 && showing.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FindViewableWindowsNamed(display, DefaultRootWindow(display), "Projekt MORVENTA", showing);
    }
    ASSERT_EQ(showing.size(), 1U) << "the main window did not appear";
    const Window window = *showing.begin();
    // What a window manager reads to maximize the window, whether or not one is running.
    const std::set<std::string> states = NetWmState(display, window);
    EXPECT_TRUE(states.count("_NET_WM_STATE_MAXIMIZED_VERT") == 1 && states.count("_NET_WM_STATE_MAXIMIZED_HORZ") == 1)
        << "the window does not ask to be maximized";
    // The desktop matches the window to its launcher by the class the entry names.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, window, &hint), 0) << "the window has no WM_CLASS";
    EXPECT_EQ(std::string(hint.res_class), DesktopEntryValue("StartupWMClass"));
    XFree(hint.res_name);
    XFree(hint.res_class);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames
    SendCloseRequest(display, window);
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    XCloseDisplay(display);
}

// Without GL the error box comes first, titled like the program; closing it and then the main
// window ends the program normally.
TEST(Process, WithoutGLTheBoxThenTheWindowThenExitCodeZero)
{
    XSetErrorHandler(IgnoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs an X display";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_XCB_GL_INTEGRATION", "none");
    program.setProcessEnvironment(environment);
    program.start(MORVENTA_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    std::set<Window> seen;
    for (int attempt = 0; attempt < 100 && !program.waitForFinished(200); ++attempt) {
        std::set<Window> showing;
        FindViewableWindowsNamed(display, DefaultRootWindow(display), "Projekt MORVENTA", showing);
        for (const Window window : showing) {
            if (seen.insert(window).second)
                std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it draw first
            SendCloseRequest(display, window);
        }
    }
    ASSERT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(seen.size(), 2U) << "the error box and the main window";
    XCloseDisplay(display);
}

// No display server that the chosen platform could use: one line, status 1, no abort of Qt's.
TEST(Process, NoDisplayGivesOneClearLineAndExitCodeOne)
{
    struct Case
    {
        const char* What;
        const char* Platform;  // QT_QPA_PLATFORM, or nullptr for none
        bool KeepX;
    };
    const Case cases[] = {
        {"neither Wayland nor X", nullptr, false},
        {"Wayland asked for, no compositor", "wayland", true},
        {"X asked for, no X display", "xcb", false},
    };
    for (const Case& given : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!given.KeepX)
            environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("XDG_RUNTIME_DIR", QDir::tempPath() + "/morventa-no-compositor-here");
        if (given.Platform != nullptr)
            environment.insert("QT_QPA_PLATFORM", given.Platform);
        else
            environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        program.start(MORVENTA_PROGRAM, {});
        ASSERT_TRUE(program.waitForFinished(10000)) << given.What;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << given.What << ": no abort, no core";
        EXPECT_EQ(program.exitCode(), 1) << given.What;
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(errors.count('\n'), 1) << given.What << ": " << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("morventa: keine Anzeige erreichbar")) << given.What << ": " << errors.toStdString();
    }
    // The line follows --lang, though Qt has not started.
    QProcess english;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("XDG_RUNTIME_DIR", QDir::tempPath() + "/morventa-no-compositor-here");
    english.setProcessEnvironment(environment);
    english.start(MORVENTA_PROGRAM, {"--lang", "en"});
    ASSERT_TRUE(english.waitForFinished(10000));
    EXPECT_EQ(english.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(english.readAllStandardError()),
              "morventa: no display reachable (neither Wayland through WAYLAND_DISPLAY nor X through DISPLAY); the "
              "program needs a screen.\n");
}

// With the history open, docked, the main window's close button and its command "Ende" each end
// the process: the history belongs to the form and goes with it.
TEST(Process, EndingTheFormEndsTheProgramWithTheHistoryWindowOpen)
{
    XSetErrorHandler(IgnoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs an X display";
    for (const bool byMenu : {false, true}) {
        QProcess program;
        program.start(MORVENTA_PROGRAM, {"--pixel-history"});
        ASSERT_TRUE(program.waitForStarted(5000));
        std::set<Window> main;
        std::set<Window> history;
        for (int attempt = 0; attempt < 100 && main.empty(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            FindViewableWindowsNamed(display, DefaultRootWindow(display), "Projekt MORVENTA", main);
        }
        ASSERT_EQ(main.size(), 1U) << "the main window did not appear";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Docked beside the scene, the history is part of the main window, no window of its own.
        FindViewableWindowsNamed(display, DefaultRootWindow(display), "Pixelverlauf", history);
        EXPECT_TRUE(history.empty()) << "the history opened as a window of its own";
        if (byMenu) {
            // Alt opens the menu bar at its first title; three steps right, past "Werkzeuge  ||",
            // is "Ende".
            XSetInputFocus(display, *main.begin(), RevertToParent, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            for (const KeySym key : {XK_Alt_L, XK_Right, XK_Right, XK_Right, XK_Return}) {
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
                XSync(display, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        } else {
            SendCloseRequest(display, *main.begin());
        }
        const bool ended = program.waitForFinished(10000);
        if (!ended)
            program.kill();
        EXPECT_TRUE(ended) << (byMenu ? "\"Ende\"" : "the close button") << " left the program running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        program.waitForFinished(5000);
    }
    XCloseDisplay(display);
}

} // namespace

// The command line, before any display is needed: --help lists the options, a mistake is one
// line and status 2, and nothing starts.
TEST(Process, OptionsAndMistakesBeforeTheWindow)
{
    struct Case
    {
        QStringList Arguments;
        int ExitCode;
        const char* Out;    // a part of standard output
        const char* Error;  // a part of the one line on standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Aufruf: morventa [--lang de|en] [--pixel-history] [--blend-lab]", ""},
        {{"--lang", "en", "--help"}, 0, "usage: morventa [--lang de|en] [--pixel-history] [--blend-lab]", ""},
        {{"--version"}, 0, "morventa 1.0.0", ""},
        {{"--geometry", "10x10"}, 2, "", "morventa: unbekannte Option --geometry"},
        {{"--lang", "fr"}, 2, "", "morventa: --lang: unbekannter Wert \"fr\" (de, en)"},
    };
    for (const Case& given : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(environment);
        program.start(MORVENTA_PROGRAM, given.Arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        const std::string what = given.Arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitCode(), given.ExitCode) << what;
        EXPECT_TRUE(out.contains(QString::fromUtf8(given.Out))) << what << ": " << out.toStdString();
        if (given.ExitCode == 0) {
            EXPECT_TRUE(errors.isEmpty()) << what << ": " << errors.toStdString();
        } else {
            EXPECT_TRUE(errors.startsWith(QString::fromUtf8(given.Error))) << what << ": " << errors.toStdString();
            EXPECT_EQ(errors.count('\n'), 1) << what << ": " << errors.toStdString();
        }
    }
}

// Text that cannot reach standard output (a full disk) is one line and status 1, never a silent
// success or a silent failure.
TEST(Process, StandardOutputThatCannotBeWrittenIsSaid)
{
    for (const char* program : {MORVENTA_PROGRAM, MORVENTA_SNAPSHOT}) {
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--version"}}) {
            QProcess run;
            run.setStandardOutputFile(QStringLiteral("/dev/full"));
            run.start(program, arguments);
            ASSERT_TRUE(run.waitForFinished(10000));
            const QString errors = QString::fromUtf8(run.readAllStandardError());
            EXPECT_EQ(run.exitCode(), 1) << program << " " << arguments.join(' ').toStdString();
            EXPECT_TRUE(errors.endsWith(": Die Standardausgabe kann nicht geschrieben werden: Kein Platz mehr auf dem Ger\u00e4t\n"))
                << errors.toStdString();
            EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        }
    }
}

// Every error line of the window program in the language of --lang, German without it; a mistake
// in --lang itself, or one found before it is read, is told in German.
TEST(Process, ErrorLinesFollowTheLanguage)
{
    struct Case
    {
        const char* What;
        QStringList Arguments;
        bool WithoutDisplay;
        bool OutputFull;
        const char* Line;
    };
    const Case cases[] = {
        {"unknown option", {"--bogus"}, false, false, "morventa: unbekannte Option --bogus"},
        {"unknown option, English", {"--lang", "en", "--bogus"}, false, false, "morventa: unknown option --bogus"},
        {"a mistake before --lang", {"--bogus", "--lang", "en"}, false, false, "morventa: unbekannte Option --bogus"},
        {"a word", {"notes.txt"}, false, false, "morventa: unerwartetes Argument notes.txt"},
        {"a word, English", {"--lang=en", "notes.txt"}, false, false, "morventa: unexpected argument notes.txt"},
        {"an unknown language", {"--lang", "en", "--lang", "fr"}, false, false,
         "morventa: --lang: unbekannter Wert \"fr\" (de, en)"},
        {"no language", {"--lang"}, false, false, "morventa: --lang braucht einen Wert (de, en)"},
        {"a full disk", {"--help"}, false, true,
         "morventa: Die Standardausgabe kann nicht geschrieben werden: Kein Platz mehr auf dem Ger\u00e4t"},
        {"a full disk, English", {"--lang", "en", "--version"}, false, true,
         "morventa: cannot write standard output: No space left on device"},
        {"no display", {}, true, false,
         "morventa: keine Anzeige erreichbar (weder Wayland \u00fcber WAYLAND_DISPLAY noch X \u00fcber DISPLAY); das "
         "Programm braucht einen Bildschirm."},
        {"no display, English", {"--lang", "en"}, true, false,
         "morventa: no display reachable (neither Wayland through WAYLAND_DISPLAY nor X through DISPLAY); the program "
         "needs a screen."},
    };
    for (const Case& given : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (given.WithoutDisplay) {
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
            environment.insert("XDG_RUNTIME_DIR", QDir::tempPath() + "/morventa-no-compositor-here");
        }
        program.setProcessEnvironment(environment);
        if (given.OutputFull)
            program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(MORVENTA_PROGRAM, given.Arguments);
        ASSERT_TRUE(program.waitForFinished(10000)) << given.What;
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()).toStdString(), std::string(given.Line) + "\n")
            << given.What;
        EXPECT_NE(program.exitCode(), 0) << given.What;
    }
}

namespace {

// A run of the window program for a picture of the screen: its window's place, and its pixels.
struct ShownWindow
{
    QImage Screen;
    QRect Place;
};

ShownWindow ShowAndTake(const QStringList& arguments)
{
    ShownWindow shown;
    XSetErrorHandler(IgnoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return shown;
    QProcess program;
    program.start(MORVENTA_PROGRAM, arguments);
    std::set<Window> showing;
    for (int attempt = 0; attempt < 100 && showing.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FindViewableWindowsNamed(display, DefaultRootWindow(display), "Projekt MORVENTA", showing);
    }
    if (showing.size() == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // frames and a settled layout
        const Window window = *showing.begin();
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        shown.Place = QRect(x, y, attributes.width, attributes.height);
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image != nullptr) {
            shown.Screen = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
            for (int row = 0; row < attributes.height; ++row)
                for (int column = 0; column < attributes.width; ++column)
                    shown.Screen.setPixel(column, row, static_cast<QRgb>(XGetPixel(image, column, row)) | 0xFF000000U);
            XDestroyImage(image);
        }
        SendCloseRequest(display, window);
    }
    if (!program.waitForFinished(10000))
        program.kill();
    XCloseDisplay(display);
    return shown;
}

} // namespace

// --zoom enlarges the whole window: on the screen the first control group (201 x 89 pixels at 25
// pixels from the scene's left edge) grows by the factor, and the next run without it is as ever.
TEST(Process, ZoomEnlargesTheWindowOnTheScreen)
{
    struct Case
    {
        QStringList Arguments;
        double Zoom;
    };
    const Case cases[] = {{{"--zoom", "2"}, 2.0}, {{}, 1.0}, {{"--zoom=1,5"}, 1.5}};
    const QRgb background = qRgb(255, 255, 230);
    for (const Case& given : cases) {
        const std::string what = given.Arguments.isEmpty() ? "no zoom" : given.Arguments.join(' ').toStdString();
        const ShownWindow shown = ShowAndTake(given.Arguments);
        ASSERT_FALSE(shown.Screen.isNull()) << what << ": no window";
        const QImage& screen = shown.Screen;
        // The scene starts below the menu bar: the first row whose left margin is the scene's.
        int sceneTop = 0;
        while (sceneTop < screen.height() && screen.pixel(5, sceneTop) != background)
            ++sceneTop;
        ASSERT_LT(sceneTop, screen.height()) << what;
        // Through the middle of the first group, 59 to 148 pixels below the scene's top at zoom 1.
        const int row = sceneTop + static_cast<int>(std::lround(100 * given.Zoom));
        int left = 0;
        while (left < screen.width() && screen.pixel(left, row) == background)
            ++left;
        int right = left;
        while (right < screen.width() && screen.pixel(right, row) != background)
            ++right;
        EXPECT_NEAR(left, 25 * given.Zoom, 1.0) << what;
        EXPECT_NEAR(right - left, 201 * given.Zoom, 1.0) << what;
        const int column = left + (right - left) / 2;
        int top = sceneTop;
        while (top < screen.height() && screen.pixel(column, top) == background)
            ++top;
        int bottom = top;
        while (bottom < screen.height() && screen.pixel(column, bottom) != background)
            ++bottom;
        EXPECT_NEAR(top - sceneTop, 59 * given.Zoom, 1.0) << what;
        EXPECT_NEAR(bottom - top, 89 * given.Zoom, 1.0) << what;
    }
}

// A zoom outside 1 to 3 is one line in the language, and no window.
TEST(Process, AZoomOutsideOneToThreeIsOneLineAndNoWindow)
{
    struct Case
    {
        QStringList Arguments;
        const char* Line;
    };
    const Case cases[] = {
        {{"--zoom", "4"}, "morventa: --zoom: \"4\" ist keine Zahl von 1 bis 3\n"},
        {{"--lang", "en", "--zoom", "0,5"}, "morventa: --zoom: \"0,5\" is not a number from 1 to 3\n"},
        {{"--zoom"}, "morventa: --zoom braucht einen Wert von 1 bis 3\n"},
    };
    for (const Case& given : cases) {
        QProcess program;
        program.start(MORVENTA_PROGRAM, given.Arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()).toStdString(), given.Line);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}
