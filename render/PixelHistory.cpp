// The replays behind a pixel's history, steered through the drawing code's step announcements.
// The occlusion queries are OpenGL 1.5, declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "PixelHistory.h"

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
    bool Blend;
};

GLint StencilAt(int x, int y)
{
    GLubyte value = 0;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    return value;
}

TRgb ColourAt(int x, int y)
{
    GLubyte rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Notes each step's start with the fragments counted so far; in an isolating replay it also
// turns blending and the depth test off for what follows, so that a lone fragment shows its own
// colour.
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
            glDisable(GL_DEPTH_TEST);
            return;
        }
        boundaries_.push_back({StencilAt(x_, y_), step_, face, alpha_, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE,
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
// steps, and the query counts the samples that passed the depth test too.
struct TReplay
{
    TRgb Colour;
    GLuint SamplesPassed;
    GLint Counted;
};

TReplay Replay(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins, bool text, int x,
               int y, GLenum function, GLint reference, GLTools::TDrawObserver* observer)
{
    renderer.MakeCurrent();
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(function, reference, 0xFF);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    GLTools::DrawObserver() = observer;
    TViewState replayed = state;
    renderer.DrawFrame(replayed, spins, text);
    GLTools::DrawObserver() = nullptr;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    const TReplay result{ColourAt(x, y), samples, StencilAt(x, y)};
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    return result;
}

} // namespace

TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, int x, int y)
{
    TPixelHistory history;
    history.X = x;
    history.Y = y;
    // GL counts rows from the bottom.
    const int glX = x;
    const int glY = renderer.Height() - 1 - y;

    TStepRecorder recorder(glX, glY, false);
    const TReplay whole = Replay(renderer, state, spins, text, glX, glY, GL_ALWAYS, 0, &recorder);
    history.Final = whole.Colour;
    const int count = std::min<int>(whole.Counted, 254);

    // The clear colour: a replay that lets no fragment through.
    history.Clear = Replay(renderer, state, spins, text, glX, glY, GL_NEVER, 0, nullptr).Colour;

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
        }
        const TReplay upTo = Replay(renderer, state, spins, text, glX, glY, GL_GREATER, index + 1, nullptr);
        if (fragment.Depth != TDepthTest::Off)
            fragment.Depth = upTo.SamplesPassed > passedBefore ? TDepthTest::Passed : TDepthTest::Failed;
        passedBefore = upTo.SamplesPassed;
        TStepRecorder isolating(glX, glY, true);
        fragment.Source = Replay(renderer, state, spins, text, glX, glY, GL_EQUAL, index, &isolating).Colour;
        fragment.Before = before;
        fragment.After = upTo.Colour;
        before = fragment.After;
        history.Fragments.push_back(fragment);
    }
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
    const double arm = 6 * target.Scale;
    const double gap = 2 * target.Scale;
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    glLineWidth(static_cast<GLfloat>(target.Scale));
    glColor3f(1.0F, 0.0F, 1.0F);
    glBegin(GL_LINES);
    glVertex2d(cx - arm, cy);
    glVertex2d(cx - gap, cy);
    glVertex2d(cx + gap, cy);
    glVertex2d(cx + arm, cy);
    glVertex2d(cx, cy - arm);
    glVertex2d(cx, cy - gap);
    glVertex2d(cx, cy + gap);
    glVertex2d(cx, cy + arm);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
