// Order-independent transparency: a frame's transparent steps drawn in the passes of a method.
#pragma once

#include "OitMethods.h"
#include "Programs.h"

#include <GL/gl.h>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class TContextObjects;

// The methods' GL objects of one context besides their programs: the targets the passes draw
// into, kept from frame to frame and made anew, all of them, only for a larger frame, and the
// feedback buffer of the steps' bounds. The context's owner (TContextObjects) holds them.
struct TOitObjects
{
    struct TTargets
    {
        int Width = 0;  // 0 while none are made
        int Height = 0;
        GLuint OpaqueDepth = 0;
        GLuint OpaqueColour = 0;
        GLuint Front = 0;
        GLuint Back = 0;
        GLuint Revealage = 0;  // weighted blending's, one float a pixel
        std::array<GLuint, 4> Keys{};
        GLuint Heads = 0;
        GLuint Counts = 0;
        GLuint Framebuffer = 0;
        GLuint Counter = 0;
        GLuint Nodes = 0;
        GLuint NodeCapacity = 0;  // nodes the pool holds
    } Targets;
    std::vector<GLfloat> Feedback = std::vector<GLfloat>(1U << 16);
    // Whether the driver has the composites' framebuffer fetch, asked once.
    std::optional<bool> FramebufferFetch;
};
// Deletes the targets. Expects their context current.
void DeleteOitTargets(TOitObjects& objects);
// The GL names the targets hold now: textures, then the framebuffer, then buffers, 0 left out.
std::vector<GLuint> OitTextures(const TOitObjects& objects);
std::vector<GLuint> OitFramebuffers(const TOitObjects& objects);
std::vector<GLuint> OitBuffers(const TOitObjects& objects);

// The programs that a method's passes and composite use: none for the methods not drawn in passes.
std::vector<TProgram> OitProgramsOf(TOitMethod method);
// Compiles the method's programs where they are not yet tried; whether GL compiled all of them.
// A failure is not tried again: the context's owner keeps it with its log. Expects the context current.
bool OitProgramsReady(TContextObjects& context, TOitMethod method);

struct TFrameStep;

// Runs the method's passes over the transparent steps: drawStep draws one of them with its own
// transform, lighting and colour but with no blending and no depth test of its own (the pass's
// state and the step's depth function, which the method applies against the opaque depth, stand
// in), as often as the method needs, and once more in feedback mode for the steps' screen bounds,
// outside which no pixel changes. Expects the opaque steps drawn into the bound framebuffer, with
// their depth, and the frame's matrices and viewport; the method's result is blended over them
// there. Every GL state it changes, bindings and programs included, is as before when it returns.
// Returns false, drawing nothing, where GL lacks what the method needs.
bool DrawTransparentInPasses(const TOitSetup& oit, TContextObjects& context, std::span<const TFrameStep* const> steps,
                             const std::function<void(const TFrameStep&)>& drawStep);

// For tests only: a method that is wrong on purpose, so that the tests of exactness can be seen to
// fail. 0 is none; 1 lets peeling skip its second layer; 2 lets a list keep only its nearest fragment.
void SetOitFault(int fault);
