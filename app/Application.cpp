// Error reporting for the whole message loop, and the display check before Qt starts.
#include "Application.h"

#include "ErrorBox.h"
#include "Language.h"

#include <X11/Xlib.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The Wayland app id, by which the desktop finds the launcher and the icon of the window.
    setDesktopFileName(QStringLiteral("org.morventa.Morventa"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(Translated("Errors", "Unbekannter Fehler."));
    }
    return false;
}

TDisplayChoice ChooseDisplay(const std::string& requestedPlatforms, bool waylandReachable, bool xReachable)
{
    if (requestedPlatforms.empty()) {
        if (waylandReachable && xReachable)
            return {true, nullptr};
        if (waylandReachable)
            return {true, "wayland"};
        if (xReachable)
            return {true, "xcb"};
        return {false, nullptr};
    }
    std::size_t start = 0;
    while (start <= requestedPlatforms.size()) {
        std::size_t end = requestedPlatforms.find(';', start);
        if (end == std::string::npos)
            end = requestedPlatforms.size();
        const std::string entry = requestedPlatforms.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (xReachable)
                return {true, nullptr};
        } else if (name.starts_with("wayland")) {
            if (waylandReachable)
                return {true, nullptr};
        } else if (!name.empty()) {
            // offscreen, vnc, eglfs and the like need neither server.
            return {true, nullptr};
        }
        start = end + 1;
    }
    return {false, nullptr};
}

bool WaylandReachable()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = "wayland-0";
    if (!path.startsWith('/')) {
        const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDirectory.isEmpty())
            return false;
        path = runtimeDirectory + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

TDisplayConnection::TDisplayConnection()
{
    // No probe connection to a server that is not there: libX11 would otherwise try DISPLAY ":0".
    // A server that resets as its last client leaves (xvfb-run's Xvfb) refuses connections for a
    // moment while it does: a refused probe is tried again for up to half a second.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        for (int attempt = 0; attempt < 10 && display_ == nullptr; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            display_ = XOpenDisplay(nullptr);
        }
    }
    const TDisplayChoice choice =
        ChooseDisplay(qgetenv("QT_QPA_PLATFORM").toStdString(), WaylandReachable(), display_ != nullptr);
    available_ = choice.Usable;
    if (choice.PlatformToName != nullptr)
        qputenv("QT_QPA_PLATFORM", choice.PlatformToName);
}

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
