// Order-independent transparency: a frame's transparent steps drawn in the passes of a method.
#pragma once

#include "OitMethods.h"

#include <GL/gl.h>

#include <functional>

// The methods' two fragment programs, made once per context with the fonts: the passes over the
// transparent steps, and the composite over the opaque picture. 0 where GL compiles none.
struct TOitPrograms
{
    GLuint Passes = 0;
    GLuint Composite = 0;
};
TOitPrograms MakeOitPrograms();
void ReleaseOitPrograms(TOitPrograms& programs);

// Runs the method's passes over the transparent steps: drawTransparent issues them, announcing each
// step through BeginTransparentStep, as often as the method needs. Expects the opaque parts drawn
// into the bound framebuffer, with their depth, and the frame's matrices and viewport; the method's
// result is blended over them there. Every GL state it changes, bindings and programs included, is
// as before when it returns. Returns false, drawing nothing, where GL lacks what the method needs.
bool DrawTransparentInPasses(const TOitSetup& oit, const TOitPrograms& programs,
                             const std::function<void()>& drawTransparent);

// Whether the frame is inside such a pass, where a transparent step takes the method's state
// instead of the set-up's blending.
bool InTransparentPass();
// A transparent step begins within a pass: its drawing order (the order of steps and of a body's
// parts, which decides between equal depths), whether it lies in the scene's plane, and the depth
// test that GL has for it now, which the method applies against the opaque depth.
void BeginTransparentStep(bool inScenePlane);

// For tests only: a method that is wrong on purpose, so that the tests of exactness can be seen to
// fail. 0 is none; 1 lets peeling skip its second layer; 2 lets a list keep only its nearest fragment.
void SetOitFault(int fault);
