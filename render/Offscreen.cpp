// A compatibility context on an offscreen surface with a colour and depth framebuffer object.
#include "Offscreen.h"

#include "ReadPixels.h"
#include "RenderSetup.h"
#include "SceneSurface.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

TOffscreenRenderer::TOffscreenRenderer(int width, int height, TViewState& state, double scale)
    : surface_(std::make_unique<QOffscreenSurface>()), context_(std::make_unique<QOpenGLContext>()),
      width_(width), height_(height), scale_(scale)
{
    const QSurfaceFormat format = TSceneSurface::RequestedFormat();
    surface_->setFormat(format);
    surface_->create();
    context_->setFormat(format);
    if (!surface_->isValid() || !context_->create() || !context_->makeCurrent(surface_.get()))
        throw OffscreenError("Es kann kein OpenGL-Kontext erzeugt werden.");

    QOpenGLFramebufferObjectFormat framebufferFormat;
    // Depth and stencil together give the 24-bit depth buffer that the window gets.
    framebufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    framebufferFormat.setInternalTextureFormat(GL_RGBA8);
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width, height, framebufferFormat);
    if (!framebuffer_->isValid() || !framebuffer_->bind())
        throw OffscreenError("Der Bildspeicher f\xC3\xBCr das Bild kann nicht angelegt werden.");
    setUpProblems_ = SetUpRendering(state, fonts_, scale);
}

TOffscreenRenderer::~TOffscreenRenderer()
{
    if (context_->makeCurrent(surface_.get())) {
        ReleaseRendering(fonts_);
        framebuffer_.reset();
        context_->doneCurrent();
    }
}

void TOffscreenRenderer::MakeCurrent()
{
    context_->makeCurrent(surface_.get());
    framebuffer_->bind();
}

void TOffscreenRenderer::DrawFrame(TViewState& state, const TSpinValues& spins)
{
    MakeCurrent();
    RenderFrame(state, spins, fonts_, {width_, height_, true, scale_});
}

QImage TOffscreenRenderer::Render(TViewState& state, const TSpinValues& spins)
{
    DrawFrame(state, spins);
    return ReadBack();
}

QImage TOffscreenRenderer::ReadBack()
{
    MakeCurrent();
    return ReadFramebufferRGB(width_, height_);
}
