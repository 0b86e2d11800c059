// Order-independent transparency: a frame's transparent steps drawn in the passes of a method.
#pragma once

#include "OitMethods.h"

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <span>

// The methods' GL objects of one context: their two fragment programs (the passes over the
// transparent steps, and the composite over the opaque picture), compiled at the first frame that
// uses a method, so that a set-up that never does pays nothing; and the targets the passes draw
// into, kept from frame to frame and made anew only for a larger frame. Copies of a set-up share
// them, as they share the context.
struct TOitObjects;
struct TOitPrograms
{
    std::shared_ptr<TOitObjects> Objects;
};
// Makes no GL object yet; needs no current context.
TOitPrograms MakeOitPrograms();
// Compiles the programs on the first call; whether GL compiled both. A failure is not tried again.
// Expects the context of the set-up current.
bool OitProgramsReady(const TOitPrograms& programs);
// Deletes the programs and the kept targets, for every copy. Expects the context current.
void ReleaseOitPrograms(TOitPrograms& programs);

struct TFrameStep;

// Runs the method's passes over the transparent steps: drawStep draws one of them with its own
// transform, lighting and colour but with no blending and no depth test of its own (the pass's
// state and the step's depth function, which the method applies against the opaque depth, stand
// in), as often as the method needs, and once more in feedback mode for the steps' screen bounds,
// outside which no pixel changes. Expects the opaque steps drawn into the bound framebuffer, with
// their depth, and the frame's matrices and viewport; the method's result is blended over them
// there. Every GL state it changes, bindings and programs included, is as before when it returns.
// Returns false, drawing nothing, where GL lacks what the method needs.
bool DrawTransparentInPasses(const TOitSetup& oit, const TOitPrograms& programs, std::span<const TFrameStep* const> steps,
                             const std::function<void(const TFrameStep&)>& drawStep);

// For tests only: a method that is wrong on purpose, so that the tests of exactness can be seen to
// fail. 0 is none; 1 lets peeling skip its second layer; 2 lets a list keep only its nearest fragment.
void SetOitFault(int fault);
