// The GLUT solid bodies, usable only after GLUT has been initialised once.
#pragma once

#include <string>

// Initialises GLUT once for the process. glutInit ends the process when it cannot open an X
// display, so the display is tried first. Returns false, with a message, when it cannot be done.
bool InitGlutOnce(std::string& message);
bool GlutReady();

// Draw through the current context; draw nothing when GLUT is not initialised.
void SolidSphere(double radius, int slices, int stacks);
void SolidCube(double size);
