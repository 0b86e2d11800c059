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

// A connection to the X display, opened to learn whether there is one (the window, GL and GLUT
// all need it) and held until the process ends. Closing it before Qt has connected would let a
// server that resets when its last client leaves, as xvfb-run starts Xvfb, refuse Qt.
class TDisplayConnection
{
public:
    TDisplayConnection();
    ~TDisplayConnection();
    TDisplayConnection(const TDisplayConnection&) = delete;
    TDisplayConnection& operator=(const TDisplayConnection&) = delete;
    bool Available() const { return display_ != nullptr; }

private:
    _XDisplay* display_;
};

// In leak-checking builds only: keeps Mesa's driver loaded to the end, so that the leak checker
// can still name the driver's frames at exit; Mesa unloads it with the last context otherwise.
void KeepGLDriverForLeakChecks();

// Selects the X platform unless one was chosen, since GLUT draws only through X.
void PreferXPlatform();
