// The program as a process: the close button ends it with 0; without a display it says so.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

// Xlib defines macros such as None and Bool, so it comes after the test framework.
#include "XWindows.h"

#include <X11/Xatom.h>

#include <chrono>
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

TEST(Process, NoDisplayGivesOneClearLineAndExitCodeOne)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(environment);
    program.start(MORVENTA_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort, no core";
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("X-Anzeige")) << errors.toStdString();
}

} // namespace
