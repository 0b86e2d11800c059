// The sRGB detour's GL names across contexts, and the bindings it leaves.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "ContextObjects.h"
#include "Frame.h"
#include "SceneSurface.h"
#include "SrgbDetour.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int Width = 64;
constexpr int Height = 48;

// A compatibility context current on an offscreen surface, with an RGBA8 framebuffer object of
// its own bound, standing for a GL widget's framebuffer, which is not sRGB.
struct TWidgetLikeContext
{
    QOffscreenSurface Surface;
    std::unique_ptr<QOpenGLContext> Context = std::make_unique<QOpenGLContext>();
    GLuint Framebuffer = 0;
    GLuint Colour = 0;

    TWidgetLikeContext()
    {
        // The surfaces' own format: compatibility profile, as the frame needs.
        const QSurfaceFormat format = TSceneSurface::RequestedFormat();
        Surface.setFormat(format);
        Surface.create();
        Context->setFormat(format);
        if (!Context->create() || !Context->makeCurrent(&Surface))
            return;
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glGenRenderbuffers(1, &Colour);
        glBindRenderbuffer(GL_RENDERBUFFER, Colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Colour);
    }
    ~TWidgetLikeContext()
    {
        Context->makeCurrent(&Surface);
        glDeleteFramebuffers(1, &Framebuffer);
        glDeleteRenderbuffers(1, &Colour);
        Context->doneCurrent();
    }
    bool Usable() const { return Framebuffer != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
};

// Linear 0.5 drawn through the detour with conversion on, then copied as stored into the
// widget's framebuffer: the sRGB byte of 0.5, 1.055 * 0.5^(1/2.4) - 0.055 = 0.7354, 187.5 of 255,
// which GL may store as 187 or 188. Straight into the RGBA8 buffer it would store 128. A quad, not a
// clear: the first clear of a fresh context after enabling the conversion is stored unconverted.
void ExpectLinearHalfArrives(const TWidgetLikeContext& widget, TSrgbDetour& detour, const char* when)
{
    ASSERT_TRUE(detour.Begin(Width, Height)) << when;
    EXPECT_TRUE(DrawsSrgb()) << when << ": the detour's framebuffer is sRGB";
    EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << when;
    glEnable(GL_FRAMEBUFFER_SRGB);
    glViewport(0, 0, Width, Height);
    glDisable(GL_DEPTH_TEST);
    glColor4f(0.5F, 0.5F, 0.5F, 1.0F);
    glRectf(-1.0F, -1.0F, 1.0F, 1.0F);
    detour.End();
    GLint drawn = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_EQ(drawn, static_cast<GLint>(widget.Framebuffer)) << when << ": End binds the widget's framebuffer again";
    EXPECT_TRUE(glIsFramebuffer(widget.Framebuffer)) << when << ": the widget's framebuffer is still there";
    GLubyte pixel[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, widget.Framebuffer);
    glReadPixels(Width / 2, Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_GE(pixel[0], 187) << when << ": observed " << int(pixel[0]) << ", expected 187 or 188";
    EXPECT_LE(pixel[0], 188) << when << ": observed " << int(pixel[0]) << ", expected 187 or 188";
}

TEST(SrgbDetour, BeginLeavesTheRenderbufferBindingAsFound)
{
    TWidgetLikeContext widget;
    ASSERT_TRUE(widget.Usable());
    GLuint callers = 0;
    glGenRenderbuffers(1, &callers);
    TSrgbDetour detour;
    for (const char* when : {"making the detour", "reusing it", "resizing it"}) {
        glBindRenderbuffer(GL_RENDERBUFFER, callers);
        ASSERT_TRUE(detour.Begin(Width, std::string_view(when) == "resizing it" ? Height / 2 : Height));
        GLint bound = -1;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(callers)) << when;
        detour.End();
    }
    detour.Release();
    glDeleteRenderbuffers(1, &callers);
}

// A GL widget moved to another window gets a new context: the old one's detour went with it, and
// the new one's owner makes a detour of its own there, never one of the old names.
TEST(SrgbDetour, EachContextHasADetourOfItsOwn)
{
    {
        TWidgetLikeContext first;
        ASSERT_TRUE(first.Usable());
        ExpectLinearHalfArrives(first, ContextObjectsOf(*first.Context).Detour(), "in the first context");
    }
    TWidgetLikeContext second;
    ASSERT_TRUE(second.Usable());
    TSrgbDetour& detour = ContextObjectsOf(*second.Context).Detour();
    ExpectLinearHalfArrives(second, detour, "in the context made after it");
    ExpectLinearHalfArrives(second, detour, "again in that context");
}

} // namespace
