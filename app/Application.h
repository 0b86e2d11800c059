// The application object: shows errors that escape an event handler and lets the loop go on.
#pragma once

#include <QApplication>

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
