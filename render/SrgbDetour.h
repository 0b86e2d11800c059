// An sRGB framebuffer for a surface whose own one is not: a frame blended in linear light is drawn
// into it and then copied, as stored, into the surface's.
#pragma once

#include <array>

// One context's detour, held by the context's owner of its objects (TContextObjects), which
// releases it when the context goes.
class TSrgbDetour
{
public:
    TSrgbDetour() = default;
    TSrgbDetour(const TSrgbDetour&) = delete;
    TSrgbDetour& operator=(const TSrgbDetour&) = delete;

    // Binds a framebuffer of sRGB colour with alpha (which the frame keeps at 1) and depth/stencil of that size for drawing and reading,
    // made or resized as needed, and remembers the one bound before. False, with nothing changed,
    // when none can be made. Expects its context current; leaves the renderbuffer binding as found.
    bool Begin(int width, int height);
    // Copies the pixels as stored (GL_FRAMEBUFFER_SRGB off, so no conversion) into the framebuffer
    // bound before Begin and binds that one again.
    void End();
    // Deletes the GL objects. Expects the context that made them to be current.
    void Release();
    // Drops the names without GL calls: their context is gone or going, and takes them along.
    void Forget();

    // The names held now; 0 while none are made.
    unsigned Framebuffer() const { return framebuffer_; }
    std::array<unsigned, 2> Renderbuffers() const { return {colour_, depth_}; }

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drawBefore_ = 0;
    int readBefore_ = 0;
};
