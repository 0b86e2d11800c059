// The application object: shows errors that escape an event handler and lets the loop go on.
#pragma once

#include <QApplication>

#include <string>

#include "ProgramStart.h"

class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

struct _XDisplay;

// Whether the platform Qt will start on can reach its display server, and which platform to name
// for Qt when only one of Wayland and X is there, so that Qt never aborts for want of a display.
struct TDisplayChoice
{
    bool Usable = false;
    const char* PlatformToName = nullptr;  // nullptr: leave the choice to Qt
};
// requestedPlatforms is QT_QPA_PLATFORM as given (";"-separated names, each with ":options").
TDisplayChoice ChooseDisplay(const std::string& requestedPlatforms, bool waylandReachable, bool xReachable);

// Probes the Wayland and X display servers before Qt starts and applies ChooseDisplay. An X
// connection it opened is held until the process ends: closing it before Qt has connected would
// let a server that resets when its last client leaves, as xvfb-run starts Xvfb, refuse Qt.
class TDisplayConnection
{
public:
    TDisplayConnection();
    ~TDisplayConnection();
    TDisplayConnection(const TDisplayConnection&) = delete;
    TDisplayConnection& operator=(const TDisplayConnection&) = delete;
    bool Available() const { return available_; }

private:
    _XDisplay* display_ = nullptr;
    bool available_ = false;
};

// Whether a Wayland compositor accepts a connection on the socket that libwayland would use.
bool WaylandReachable();


// Selects the X platform unless one was chosen: the test suites and benchmarks drive the window
// through the X server.
void PreferXPlatform();
