// An sRGB framebuffer for a surface whose own one is not: a frame blended in linear light is drawn
// into it and then copied, as stored, into the surface's.
#pragma once

#include <QMetaObject>

class QOpenGLContext;

class TSrgbDetour
{
public:
    TSrgbDetour() = default;
    ~TSrgbDetour();
    TSrgbDetour(const TSrgbDetour&) = delete;
    TSrgbDetour& operator=(const TSrgbDetour&) = delete;

    // Binds a framebuffer of sRGB colour with alpha (which the frame keeps at 1) and depth/stencil of that size for drawing and reading,
    // made or resized as needed, and remembers the one bound before. Names made in another
    // context than the current one (a GL widget makes a new context when it moves to another
    // window) are dropped and made anew. False, with nothing changed, when none can be made.
    // Expects the surface's context current; leaves the renderbuffer binding as found.
    bool Begin(int width, int height);
    // Copies the pixels as stored (GL_FRAMEBUFFER_SRGB off, so no conversion) into the framebuffer
    // bound before Begin and binds that one again.
    void End();
    // Deletes the GL objects. Expects the context that made them to be current.
    void Release();

private:
    // Drops the names without GL calls: their context is gone or going, and takes them along.
    void Forget();

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drawBefore_ = 0;
    int readBefore_ = 0;
    // The context the names belong to, and the connection that forgets them when it goes.
    const QOpenGLContext* owner_ = nullptr;
    QMetaObject::Connection ownerGoing_;
};
