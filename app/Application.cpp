// Error reporting for the whole message loop, and the display check before Qt starts.
#include "Application.h"

#include "ErrorBox.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

TDisplayConnection::TDisplayConnection() : display_(XOpenDisplay(nullptr)) {}

TDisplayConnection::~TDisplayConnection()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void PreferXPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void KeepGLDriverForLeakChecks()
{
#if defined(__SANITIZE_ADDRESS__)
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
#endif
}
