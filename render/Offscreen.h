// Renders frames into an offscreen framebuffer with the same set-up and frame code as the window.
#pragma once

#include "ContextObjects.h"
#include "Frame.h"
#include "FrameSteps.h"
#include "ViewState.h"

#include <QImage>
#include <QString>

#include <stdexcept>
#include <string>

class OffscreenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit OffscreenError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// What a surfaceless context's framebuffer holds besides 8-bit sRGB-capable colour and a 24-bit
// depth buffer. With GL_FRAMEBUFFER_SRGB off the colour is stored and blended as given, as in any
// RGBA8 buffer. Its alpha, which the frame clears to 1 and never writes, makes llvmpipe blend lit
// bodies several times faster than into a buffer without alpha (RGB8 or SRGB8, stored as RGBX).
enum class TFramebufferKind {
    // 8 stencil bits: the pictures and the pixel history, which counts fragments in stencil.
    Picture,
    // No stencil, as the window's own visual, which need not be kept while depth is cleared.
    Window,
};

// A compatibility context of Mesa's surfaceless EGL platform, so that no display server is needed,
// drawing into a framebuffer object.
class TSurfacelessContext
{
public:
    // Makes the context and a framebuffer of width x height device pixels. Throws OffscreenError,
    // naming what failed, when no context or framebuffer can be made.
    TSurfacelessContext(int width, int height, TFramebufferKind kind = TFramebufferKind::Picture);
    ~TSurfacelessContext();
    TSurfacelessContext(const TSurfacelessContext&) = delete;
    TSurfacelessContext& operator=(const TSurfacelessContext&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the framebuffer keeps alpha, which a frame then leaves at 1 and never writes.
    bool HasAlpha() const { return true; }
    // Makes the context current with the framebuffer bound for drawing and reading. A window's
    // context that is current on this thread is released first: one thread has one current context.
    void MakeCurrent();
    // Gives the framebuffer a new size, its contents undefined; false when none of that size can be
    // made, the old one then kept. Leaves the context current with the framebuffer bound.
    bool Resize(int width, int height);
    // Leaves no surfaceless context current, so that a window's context can be made current again.
    static void ReleaseCurrent();
    // The context's objects, which go with it: released while it is current, before it ends.
    TContextObjects& Objects() { return objects_; }

private:
    // The GL names of a framebuffer and its two renderbuffers; 0 where none is made.
    struct TFramebufferNames
    {
        unsigned Framebuffer = 0;
        unsigned Colour = 0;
        unsigned Depth = 0;
    };
    // Makes buffers_ of that size and binds it; false, with none made, when it cannot be complete.
    bool MakeFramebuffer(int width, int height);
    static void DeleteFramebuffer(TFramebufferNames& names);
    void Release();

    TFramebufferKind kind_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    TFramebufferNames buffers_;
    int width_ = 0;
    int height_ = 0;
    TContextObjects objects_;
};

// The surfaceless context with the rendering set-up: the frames of the snapshot tool and the history.
class TOffscreenRenderer
{
public:
    // Makes the context and framebuffer of the given size and runs the rendering set-up on them,
    // which gives state its camera start values. Width and height are device pixels; scale is the
    // device pixels per pixel that text and lines are drawn for. Throws OffscreenError, naming
    // what failed, when no context or framebuffer can be made.
    TOffscreenRenderer(int width, int height, TViewState& state, double scale = 1.0);
    TOffscreenRenderer(const TOffscreenRenderer&) = delete;
    TOffscreenRenderer& operator=(const TOffscreenRenderer&) = delete;

    // What the rendering set-up could not do (the fonts); empty when all is well.
    const std::string& SetUpProblems() const { return setUpProblems_; }
    TContextObjects& Objects() { return context_.Objects(); }
    // The device pixels per pixel that text and lines are drawn for.
    double Scale() const { return scale_; }
    int Width() const { return context_.Width(); }
    int Height() const { return context_.Height(); }

    // Makes the context current with the framebuffer bound, for direct GL work. A window's context
    // that is current on this thread is released first: one thread has one current context.
    void MakeCurrent();
    // Draws one frame into the framebuffer with the blend set-up; without text, one without title
    // and captions. Returns RenderFrame's line of a program the driver refused; empty when none.
    std::string DrawFrame(TViewState& state, const TSpinValues& spins, bool text = true, const TBlendSetup& blend = {});
    // The steps of the frame that DrawFrame would draw, with the spin values copied into the state.
    TFrameSteps Steps(TViewState& state, const TSpinValues& spins, bool text = true, const TBlendSetup& blend = {});
    // Draws a frame from its steps, the first count of them (all: none given), a replay told of each.
    void DrawSteps(const TFrameSteps& frame, const TStepReplay& replay = {}, std::optional<std::size_t> count = std::nullopt);
    // Draws one frame and returns it as an opaque RGB picture.
    QImage Render(TViewState& state, const TSpinValues& spins, bool text = true, const TBlendSetup& blend = {});
    // The framebuffer as it is now.
    QImage ReadBack();
    // Leaves no offscreen context current, so that a window's context can be made current again.
    static void ReleaseCurrent() { TSurfacelessContext::ReleaseCurrent(); }

private:
    TSurfacelessContext context_;
    std::string setUpProblems_;
    double scale_;
};
