// Guards freeglut's solid bodies, which end the process if glutInit has not run.
#include "GlutBodies.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

namespace {
bool glutInitialised = false;
bool glutTried = false;
std::string glutMessage;
}

bool InitGlutOnce(std::string& message)
{
    if (!glutTried) {
        glutTried = true;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            glutMessage = "GLUT kann nicht gestartet werden: keine X-Anzeige erreichbar. "
                          "Kugel und W\xC3\xBCrfel werden nicht gezeichnet.";
        } else {
            XCloseDisplay(display);
            // glutInit strips options such as -display from argv, so it never sees ours.
            char programName[] = "morventa";
            char* argv[] = {programName, nullptr};
            int argc = 1;
            glutInit(&argc, argv);
            glutInitialised = true;
        }
    }
    message = glutMessage;
    return glutInitialised;
}

bool GlutReady()
{
    return glutInitialised;
}

void SolidSphere(double radius, int slices, int stacks)
{
    if (glutInitialised)
        glutSolidSphere(radius, slices, stacks);
}

void SolidCube(double size)
{
    if (glutInitialised)
        glutSolidCube(size);
}
