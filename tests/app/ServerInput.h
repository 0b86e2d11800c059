// Keys and clicks as a user gives them: through the X server (XTest) to whatever window has them.
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

// Xlib defines macros such as None and Bool, so it comes after Qt and the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Whether the window system is X, where XTest reaches the program; Weston's headless back end has
// no input devices at all.
inline bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Presses and releases each key in turn, holding the modifiers throughout; then lets Qt read them.
inline void KeysThroughTheServer(const std::vector<KeySym>& keys, const std::vector<KeySym>& modifiers = {})
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    for (const KeySym key : keys) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    }
    for (const KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    QTest::qWait(100);
}

// The keys that type digits, a comma and a point on the server's keyboard.
inline std::vector<KeySym> KeysOf(const QString& text)
{
    std::vector<KeySym> keys;
    for (const QChar character : text) {
        if (character.isDigit())
            keys.push_back(XK_0 + character.digitValue());
        else if (character == ',')
            keys.push_back(XK_comma);
        else if (character == '.')
            keys.push_back(XK_period);
        else
            ADD_FAILURE() << "no key for " << QString(character).toStdString();
    }
    return keys;
}

inline void ClickThroughTheServer(QPoint global, unsigned button = 1)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XTestFakeMotionEvent(display, DefaultScreen(display), global.x(), global.y(), 0);
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    QTest::qWait(200);
}
