// The sRGB detour: a framebuffer object of GL 3.0, whose entry points libGL exports on request.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "SrgbDetour.h"

#include <initializer_list>

bool TSrgbDetour::Begin(int width, int height)
{
    GLint draw = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Release();
        GLint renderbuffer = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_SRGB8_ALPHA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = width > 0 && height > 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        if (!complete) {
            Release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    drawBefore_ = draw;
    readBefore_ = read;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void TSrgbDetour::End()
{
    glDisable(GL_FRAMEBUFFER_SRGB);
    // The frame may have bound another framebuffer for reading, so the blit's source is set again.
    // Source and target rectangles are equal, so pixels map one to one; depth is not copied.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBefore_));
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBefore_));
}

void TSrgbDetour::Release()
{
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    for (unsigned* renderbuffer : {&colour_, &depth_})
        if (*renderbuffer != 0)
            glDeleteRenderbuffers(1, renderbuffer);
    Forget();
}

void TSrgbDetour::Forget()
{
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}
