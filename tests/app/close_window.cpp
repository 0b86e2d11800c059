// Waits for a window of the given name to show, then closes it as the title bar's button does.
#include "XWindows.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: close_window NAME\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("close_window: no X display\n", stderr);
        return 1;
    }
    std::set<Window> showing;
    for (int attempt = 0; attempt < 300 && showing.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FindViewableWindowsNamed(display, DefaultRootWindow(display), argv[1], showing);
    }
    if (showing.empty()) {
        std::fprintf(stderr, "close_window: no window \"%s\" within 30 s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    for (const Window window : showing)
        SendCloseRequest(display, window);
    XCloseDisplay(display);
    return 0;
}
