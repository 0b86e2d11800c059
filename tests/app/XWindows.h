// Finding the program's windows on the X server and closing them as a window manager would.
#pragma once

#include <X11/Xlib.h>

#include <cstring>
#include <set>

// Windows come and go while the tree is walked (a tooltip, a window being unmapped); a request about
// one that has just gone fails with BadWindow, which must not end the walking process.
inline int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

// Every window with that name that is on the screen now.
inline void FindViewableWindowsNamed(Display* display, Window parent, const char* name, std::set<Window>& found)
{
    char* windowName = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, parent, &windowName) != 0 && windowName != nullptr) {
        if (std::strcmp(windowName, name) == 0 && XGetWindowAttributes(display, parent, &attributes) != 0 &&
            attributes.map_state == IsViewable)
            found.insert(parent);
        XFree(windowName);
    }
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) != 0) {
        for (unsigned index = 0; index < count; ++index)
            FindViewableWindowsNamed(display, children[index], name, found);
        if (children != nullptr)
            XFree(children);
    }
}

// What a window manager sends when the title bar's close button is pressed.
inline void SendCloseRequest(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

