// Renders frames into an offscreen framebuffer with the same set-up and frame code as the window.
#pragma once

#include "Frame.h"
#include "Scene.h"
#include "ViewState.h"

#include <QImage>

#include <memory>
#include <stdexcept>
#include <string>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

class OffscreenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TOffscreenRenderer
{
public:
    // Makes a compatibility context with a framebuffer of the given size and runs the rendering
    // set-up on it, which gives state its camera start values. Width and height are device
    // pixels; scale is the device pixels per pixel that text and lines are drawn for. Needs a
    // QGuiApplication on a platform with GL; throws OffscreenError when no context or framebuffer
    // can be made.
    TOffscreenRenderer(int width, int height, TViewState& state, double scale = 1.0);
    ~TOffscreenRenderer();
    TOffscreenRenderer(const TOffscreenRenderer&) = delete;
    TOffscreenRenderer& operator=(const TOffscreenRenderer&) = delete;

    // What the rendering set-up could not do (the fonts); empty when all is well.
    const std::string& SetUpProblems() const { return setUpProblems_; }
    const TFontBases& Fonts() const { return fonts_; }

    // Makes the context current with the framebuffer bound, for direct GL work.
    void MakeCurrent();
    // Draws one frame into the framebuffer.
    void DrawFrame(TViewState& state, const TSpinValues& spins);
    // Draws one frame and returns it as an opaque RGB picture.
    QImage Render(TViewState& state, const TSpinValues& spins);
    // The framebuffer as it is now.
    QImage ReadBack();

private:
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    TFontBases fonts_;
    std::string setUpProblems_;
    int width_;
    int height_;
    double scale_;
};
