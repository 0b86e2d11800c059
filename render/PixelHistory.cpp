// The replays behind a pixel's history, steered through the drawing code's step announcements.
// The occlusion queries are OpenGL 1.5, declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "PixelHistory.h"

#include "PixelReport.h"

#include <algorithm>

namespace {

// Where a step or a face began, counted in fragments at the pixel, and the GL state it met.
struct TBoundary
{
    int FragmentsBefore;
    TDrawStep Step;
    int Face;
    float Alpha;
    bool DepthTest;
    bool Hideable;
    bool Blend;
};

GLint StencilAt(int x, int y)
{
    GLubyte value = 0;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    return value;
}

std::uint32_t DepthAt(int x, int y)
{
    GLuint value = 0;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &value);
    // A 24-bit depth reads as its bits in the top of the 32, repeated below.
    return value >> 8;
}

TRgb ColourAt(int x, int y)
{
    GLubyte rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Notes each step's start with the fragments counted so far; in an isolating replay it also
// turns blending off and lets every fragment pass the depth test and write its depth, so that a
// lone fragment shows its own colour and depth.
class TStepRecorder : public GLTools::TDrawObserver
{
public:
    TStepRecorder(int x, int y, bool isolate) : x_(x), y_(y), isolate_(isolate) {}
    void Step(int step, float alpha) override
    {
        step_ = static_cast<TDrawStep>(step);
        alpha_ = alpha;
        Record(-1);
    }
    void Part(int part) override { Record(part + 1); }
    const std::vector<TBoundary>& Boundaries() const { return boundaries_; }

private:
    void Record(int face)
    {
        if (isolate_) {
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_ALWAYS);
            glDepthMask(GL_TRUE);
            return;
        }
        const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        GLint function = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &function);
        boundaries_.push_back({StencilAt(x_, y_), step_, face, alpha_, depthTest, depthTest && function != GL_ALWAYS,
                               glIsEnabled(GL_BLEND) == GL_TRUE});
    }

    int x_, y_;
    bool isolate_;
    TDrawStep step_ = TDrawStep::Title;
    float alpha_ = 1.0F;
    std::vector<TBoundary> boundaries_;
};

// One replay of the frame: the stencil test lets through the fragments that the function and
// reference pass (each fragment counts up the stencil, passed or not), an observer hears the
// steps, and the query counts the samples that passed the depth test too. Back faces may be given
// a function of their own. Leaves every attribute and matrix as it found them, so that what the
// steps or the observer changed never reaches the next replay or picture.
struct TReplay
{
    TRgb Colour;
    GLuint SamplesPassed;
    GLint Counted;
    std::uint32_t Depth;
};

struct TStencilPass
{
    GLenum Function;
    GLint Reference;
    GLenum BackFunction;  // for fragments of back-facing polygons
};

TReplay Replay(TOffscreenRenderer& renderer, const std::function<void()>& drawFrame, int x, int y, TStencilPass pass,
               GLTools::TDrawObserver* observer)
{
    renderer.MakeCurrent();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    for (const GLenum stack : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
        glMatrixMode(stack);
        glPushMatrix();
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFuncSeparate(GL_FRONT, pass.Function, pass.Reference, 0xFF);
    glStencilFuncSeparate(GL_BACK, pass.BackFunction, pass.Reference, 0xFF);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    GLTools::DrawObserver() = observer;
    drawFrame();
    GLTools::DrawObserver() = nullptr;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    const TReplay result{ColourAt(x, y), samples, StencilAt(x, y), DepthAt(x, y)};
    for (const GLenum stack : {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopClientAttrib();
    glPopAttrib();
    return result;
}

TStencilPass Both(GLenum function, GLint reference)
{
    return {function, reference, function};
}

} // namespace

TRgb SortedResult(const TPixelHistory& history)
{
    // The opaque pass: each opaque fragment as the frame draws it, kept by the depth test against
    // the nearest so far.
    TRgb colour = history.Clear;
    std::uint32_t nearest = WindowDepthSteps + 1;
    const auto blendOver = [&history](const TFragment& fragment, const TRgb& below) {
        return fragment.Blended ? BlendStored(history.Blend, fragment.Source, fragment.Alpha, below)
                                : fragment.Source;
    };
    std::vector<const TFragment*> transparent;
    for (const TFragment& fragment : history.Fragments) {
        if (IsTransparentPart(fragment.Blended, fragment.Alpha)) {
            transparent.push_back(&fragment);
            continue;
        }
        if (fragment.Hideable && fragment.WindowDepth >= nearest)
            continue;
        colour = blendOver(fragment, colour);
        if (fragment.Hideable)
            nearest = fragment.WindowDepth;
    }
    // Then what lies in front of it, from back to front; the earlier drawn first where depths tie.
    std::erase_if(transparent, [nearest](const TFragment* fragment) {
        return fragment->Hideable && fragment->WindowDepth >= nearest;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const TFragment* a, const TFragment* b) {
        return a->WindowDepth > b->WindowDepth;
    });
    for (const TFragment* fragment : transparent)
        colour = blendOver(*fragment, colour);
    return colour;
}

TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, int x, int y, const TBlendSetup& blend)
{
    return ReplayPixelHistory(
        renderer,
        [&] {
            TViewState replayed = state;
            renderer.DrawFrame(replayed, spins, text, blend);
        },
        x, y, blend);
}

TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const std::function<void()>& drawFrame, int x, int y,
                                 const TBlendSetup& blend)
{
    TPixelHistory history;
    history.Blend = blend;
    history.X = x;
    history.Y = y;
    // GL counts rows from the bottom.
    const int glX = x;
    const int glY = renderer.Height() - 1 - y;

    TStepRecorder recorder(glX, glY, false);
    const TReplay whole = Replay(renderer, drawFrame, glX, glY, Both(GL_ALWAYS, 0), &recorder);
    history.Final = whole.Colour;
    // A saturated count of 255 may stand for any number from 255 up.
    history.Truncated = whole.Counted > MaximumToldFragments;
    const int count = std::min<int>(whole.Counted, MaximumToldFragments);

    // The clear colour: a replay that lets no fragment through.
    history.Clear = Replay(renderer, drawFrame, glX, glY, Both(GL_NEVER, 0), nullptr).Colour;

    TRgb before = history.Clear;
    GLuint passedBefore = 0;
    const std::vector<TBoundary>& boundaries = recorder.Boundaries();
    for (int index = 0; index < count; ++index) {
        // The step and face of this fragment: the last boundary that began at or before it.
        const TBoundary* boundary = nullptr;
        for (const TBoundary& candidate : boundaries)
            if (candidate.FragmentsBefore <= index)
                boundary = &candidate;
        TFragment fragment;
        fragment.Index = index + 1;
        if (boundary != nullptr) {
            fragment.Step = boundary->Step;
            fragment.Face = boundary->Face;
            fragment.Alpha = boundary->Alpha;
            fragment.Blended = boundary->Blend;
            fragment.Depth = boundary->DepthTest ? TDepthTest::Passed : TDepthTest::Off;
            fragment.Hideable = boundary->Hideable;
        }
        const TReplay upTo = Replay(renderer, drawFrame, glX, glY, Both(GL_GREATER, index + 1), nullptr);
        if (fragment.Depth != TDepthTest::Off)
            fragment.Depth = upTo.SamplesPassed > passedBefore ? TDepthTest::Passed : TDepthTest::Failed;
        passedBefore = upTo.SamplesPassed;
        TStepRecorder isolating(glX, glY, true);
        const TReplay alone = Replay(renderer, drawFrame, glX, glY, Both(GL_EQUAL, index), &isolating);
        fragment.Source = alone.Colour;
        fragment.WindowDepth = alone.Depth;
        if (DrawStepRow(fragment.Step).Sided) {
            // The fragment alone, let through only if its polygon faces the eye.
            TStepRecorder facing(glX, glY, true);
            const TReplay front = Replay(renderer, drawFrame, glX, glY, {GL_EQUAL, index, GL_NEVER}, &facing);
            fragment.Side = front.SamplesPassed > 0 ? TSide::Front : TSide::Back;
        }
        fragment.Before = before;
        fragment.After = upTo.Colour;
        before = fragment.After;
        history.Fragments.push_back(fragment);
    }
    history.Sorted = SortedResult(history);
    return history;
}

void DrawPixelMarker(const TFrameTarget& target, int x, int y)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixel centres from the top left, as the picture counts them.
    glOrtho(0, target.Width, target.Height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // White arms in a black outline: one of the two stands out on every colour of the scene.
    const double arm = 9 * target.Scale;
    const double gap = 3 * target.Scale;
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    const auto drawArms = [&](GLfloat width, double grow) {
        glLineWidth(width);
        glBegin(GL_LINES);
        glVertex2d(cx - arm - grow, cy);
        glVertex2d(cx - gap + grow, cy);
        glVertex2d(cx + gap - grow, cy);
        glVertex2d(cx + arm + grow, cy);
        glVertex2d(cx, cy - arm - grow);
        glVertex2d(cx, cy - gap + grow);
        glVertex2d(cx, cy + gap - grow);
        glVertex2d(cx, cy + arm + grow);
        glEnd();
    };
    glColor3f(0.0F, 0.0F, 0.0F);
    drawArms(static_cast<GLfloat>(4 * target.Scale), target.Scale);
    glColor3f(1.0F, 1.0F, 1.0F);
    drawArms(static_cast<GLfloat>(2 * target.Scale), 0.0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
