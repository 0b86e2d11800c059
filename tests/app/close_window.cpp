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
    // A connection only while looking: between looks the program may be the server's only
    // client, so that a server which resets when its last client leaves can meet it alone.
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            continue;
        std::set<Window> showing;
        FindViewableWindowsNamed(display, DefaultRootWindow(display), argv[1], showing);
        for (const Window window : showing)
            SendCloseRequest(display, window);
        XCloseDisplay(display);
        if (!showing.empty())
            return 0;
    }
    std::fprintf(stderr, "close_window: no window \"%s\" within 30 s\n", argv[1]);
    return 1;
}
