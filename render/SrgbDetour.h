// An sRGB framebuffer for a surface whose own one is not: a frame blended in linear light is drawn
// into it and then copied, as stored, into the surface's.
#pragma once

class TSrgbDetour
{
public:
    TSrgbDetour() = default;
    TSrgbDetour(const TSrgbDetour&) = delete;
    TSrgbDetour& operator=(const TSrgbDetour&) = delete;

    // Binds a framebuffer of sRGB colour with alpha (which the frame keeps at 1) and depth/stencil of that size for drawing and reading,
    // made or resized as needed, and remembers the one bound before. False, with nothing changed,
    // when none can be made. Expects the surface's context current.
    bool Begin(int width, int height);
    // Copies the pixels as stored (GL_FRAMEBUFFER_SRGB off, so no conversion) into the framebuffer
    // bound before Begin and binds that one again.
    void End();
    // Deletes the GL objects. Expects the context that made them to be current.
    void Release();

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drawBefore_ = 0;
    int readBefore_ = 0;
};
