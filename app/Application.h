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

// Whether an X display can be opened; the window, GL and GLUT all need one.
bool DisplayAvailable();

// In leak-checking builds only: keeps Mesa's driver loaded to the end, so that the leak checker
// can still name the driver's frames at exit; Mesa unloads it with the last context otherwise.
void KeepGLDriverForLeakChecks();

// Selects the X platform unless one was chosen, since GLUT draws only through X.
void PreferXPlatform();
