// The application object: shows errors that escape an event handler and lets the loop go on.
#pragma once

#include <QApplication>

#include <string>

// The argument vector handed to Qt: the program's name alone, since neither program takes Qt's
// options. It must outlive the application object.
class TQtArguments
{
public:
    explicit TQtArguments(const char* programName) : name_(programName), vector_{name_.data(), nullptr} {}
    TQtArguments(const TQtArguments&) = delete;
    TQtArguments& operator=(const TQtArguments&) = delete;
    int& Count() { return count_; }
    char** Vector() { return vector_; }

private:
    std::string name_;
    int count_ = 1;
    char* vector_[2];
};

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

// In leak-checking builds only: keeps Mesa's driver loaded to the end, so that the leak checker
// can still name the driver's frames at exit; Mesa unloads it with the last context otherwise.
void KeepGLDriverForLeakChecks();

// Selects the X platform unless one was chosen: the test suites and benchmarks drive the window
// through the X server.
void PreferXPlatform();
