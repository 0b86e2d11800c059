// The replays behind a pixel's history: a frame's list of steps drawn again, step by step.
// The occlusion queries are OpenGL 1.5, declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "PixelHistory.h"

#include "GLTools.h"
#include "PixelReport.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A rectangle of GL window coordinates, rows from the bottom.
struct TArea
{
    int X, Y, Width, Height;
};

// Planes of the bound framebuffer within the area, rows from the top as the picture counts them.
template <typename Value, typename Convert>
std::vector<Value> ReadPlane(TArea area, GLenum format, GLenum type, int bytes, Convert convert)
{
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(area.Width) * area.Height * bytes);
    const GLTools::TPixelTransfer tightRows(GLTools::TPixelTransfer::TDirection::Pack, 1);
    glReadPixels(area.X, area.Y, area.Width, area.Height, format, type, raw.data());
    std::vector<Value> plane(static_cast<std::size_t>(area.Width) * area.Height);
    for (int y = 0; y < area.Height; ++y) {
        const std::uint8_t* row = raw.data() + static_cast<std::size_t>(area.Height - 1 - y) * area.Width * bytes;
        for (int x = 0; x < area.Width; ++x)
            plane[static_cast<std::size_t>(y) * area.Width + x] = convert(row + static_cast<std::size_t>(x) * bytes);
    }
    return plane;
}

std::vector<std::uint8_t> StencilPlane(TArea area)
{
    return ReadPlane<std::uint8_t>(area, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1,
                                   [](const std::uint8_t* value) { return *value; });
}

std::vector<TRgb> ColourPlane(TArea area)
{
    return ReadPlane<TRgb>(area, GL_RGBA, GL_UNSIGNED_BYTE, 4,
                           [](const std::uint8_t* rgba) { return TRgb{rgba[0], rgba[1], rgba[2]}; });
}

std::vector<std::uint32_t> DepthPlane(TArea area)
{
    return ReadPlane<std::uint32_t>(area, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, [](const std::uint8_t* bytes) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        // A 24-bit depth reads as its bits in the top of the 32, repeated below.
        return value >> 8;
    });
}

// Notes each step's start and the GL state it meets, with the stencil plane of the area (the
// fragments counted so far at each pixel); or, isolating, lets every fragment through unblended
// with its depth written, at its own depth or, for telling its side, at the near plane.
class TStepRecorder
{
public:
    enum class TMode { Count, Isolate, IsolateAtNearPlane };
    TStepRecorder(TArea area, TMode mode) : area_(area), mode_(mode) {}
    void operator()(std::size_t /*index*/, const TFrameStep& step)
    {
        if (mode_ != TMode::Count) {
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_ALWAYS);
            glDepthMask(GL_TRUE);
            if (mode_ == TMode::IsolateAtNearPlane)
                glDepthRange(0.0, 0.0);
            return;
        }
        Starts.push_back({step.Step, step.Face, step.Alpha, step.DepthTest, step.DepthFunction, step.Blend, step.Seen});
        CountsBefore.push_back(StencilPlane(area_));
    }
    std::vector<TStepStart> Starts;
    std::vector<std::vector<std::uint8_t>> CountsBefore;

private:
    TArea area_;
    TMode mode_;
};

// Whether a step's depth test can fail its fragments: on, with a function other than GL_ALWAYS.
bool Hideable(const TStepStart& start)
{
    return start.DepthTest && start.DepthFunction != GL_ALWAYS;
}

// One replay of the frame's steps within a rectangle of GL window coordinates: the stencil test lets
// through the fragments that the function and reference pass (each fragment counts up the stencil,
// passed or not), a recorder is told of each step, and the query counts the samples that passed the
// depth test too. Back faces may be given a function of their own. The reader runs before anything
// is restored. Leaves every attribute and matrix as it found them, so that what the steps or the
// recorder changed never reaches the next replay or picture.
struct TStencilPass
{
    GLenum Function;
    GLint Reference;
    GLenum BackFunction;  // for fragments of back-facing polygons
};

GLuint Replay(TOffscreenRenderer& renderer, const TFrameSteps& frame, TArea area, TStencilPass pass,
              const TStepReplay& recorder, const std::function<void()>& read)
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
    glScissor(area.X, area.Y, area.Width, area.Height);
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
    // A replay draws every step as listed, also where the set-up names a method.
    renderer.DrawSteps(frame, recorder ? recorder : TStepReplay([](std::size_t, const TFrameStep&) {}));
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    read();
    for (const GLenum stack : {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopClientAttrib();
    glPopAttrib();
    return samples;
}

struct TReplay
{
    TRgb Colour;
    GLuint SamplesPassed;
    GLint Counted;
    std::uint32_t Depth;
};

TReplay Replay(TOffscreenRenderer& renderer, const TFrameSteps& frame, int x, int y, TStencilPass pass,
               const TStepReplay& recorder)
{
    TReplay result{};
    const TArea pixel{x, y, 1, 1};
    result.SamplesPassed = Replay(renderer, frame, pixel, pass, recorder, [&] {
        result.Colour = ColourPlane(pixel).front();
        result.Counted = StencilPlane(pixel).front();
        result.Depth = DepthPlane(pixel).front();
    });
    return result;
}

TStencilPass Both(GLenum function, GLint reference)
{
    return {function, reference, function};
}

} // namespace

std::vector<std::size_t> SortedOrder(const TPixelHistory& history)
{
    // Fragments of steps in the scene's plane count as equally deep: their window depths differ by
    // rounding alone. They all take the depth of the first of them, so that back to front keeps their
    // drawing order, as the sorted frame draws them.
    std::optional<std::uint32_t> planeDepth;
    for (const TFragment& fragment : history.Fragments)
        if (DrawStepRow(fragment.Step).InScenePlane && !planeDepth)
            planeDepth = fragment.WindowDepth;
    const auto depthOf = [&](std::size_t index) {
        const TFragment& fragment = history.Fragments[index];
        return DrawStepRow(fragment.Step).InScenePlane ? *planeDepth : fragment.WindowDepth;
    };
    // The opaque pass: each opaque fragment as the frame draws it, kept by the depth test against
    // the nearest so far.
    std::vector<std::size_t> order;
    std::vector<std::size_t> transparent;
    std::uint32_t nearest = WindowDepthSteps + 1;
    for (std::size_t index = 0; index < history.Fragments.size(); ++index) {
        const TFragment& fragment = history.Fragments[index];
        if (IsTransparentPart(fragment.Blended, fragment.Alpha)) {
            transparent.push_back(index);
            continue;
        }
        if (fragment.Hideable && depthOf(index) >= nearest)
            continue;
        order.push_back(index);
        if (fragment.Hideable)
            nearest = depthOf(index);
    }
    // Then what lies in front of it, from back to front; the earlier drawn first where depths tie.
    std::erase_if(transparent, [&](std::size_t index) {
        return history.Fragments[index].Hideable && depthOf(index) >= nearest;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](std::size_t a, std::size_t b) { return depthOf(a) > depthOf(b); });
    order.insert(order.end(), transparent.begin(), transparent.end());
    return order;
}

TRgb SortedResult(const TPixelHistory& history)
{
    TRgb colour = history.Clear;
    for (const std::size_t index : SortedOrder(history)) {
        const TFragment& fragment = history.Fragments[index];
        colour = fragment.Blended ? BlendStored(history.Blend, fragment.Source, fragment.Alpha, colour) : fragment.Source;
    }
    return colour;
}

TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, int x, int y, const TBlendSetup& blend)
{
    TViewState replayed = state;
    return ReplayPixelHistory(renderer, renderer.Steps(replayed, spins, text, blend), x, y);
}

TPixelHistory ReplayPixelHistory(TOffscreenRenderer& renderer, const TFrameSteps& frame, int x, int y)
{
    TPixelHistory history;
    history.Blend = frame.Blend;
    history.X = x;
    history.Y = y;
    // GL counts rows from the bottom.
    const int glX = x;
    const int glY = renderer.Height() - 1 - y;

    const TArea pixel{glX, glY, 1, 1};
    TStepRecorder recorder(pixel, TStepRecorder::TMode::Count);
    const TReplay whole = Replay(renderer, frame, glX, glY, Both(GL_ALWAYS, 0), std::ref(recorder));
    history.Final = whole.Colour;
    // A saturated count of 255 may stand for any number from 255 up.
    history.Truncated = whole.Counted > MaximumToldFragments;
    const int count = std::min<int>(whole.Counted, MaximumToldFragments);

    // The clear colour: a replay that lets no fragment through.
    history.Clear = Replay(renderer, frame, glX, glY, Both(GL_NEVER, 0), {}).Colour;

    TRgb before = history.Clear;
    GLuint passedBefore = 0;
    for (int index = 0; index < count; ++index) {
        // The step and face of this fragment: the last that began at or before it.
        const TStepStart* start = nullptr;
        for (std::size_t candidate = 0; candidate < recorder.Starts.size(); ++candidate)
            if (recorder.CountsBefore[candidate].front() <= index)
                start = &recorder.Starts[candidate];
        TFragment fragment;
        fragment.Index = index + 1;
        if (start != nullptr) {
            fragment.Step = start->Step;
            fragment.Face = start->Face;
            fragment.Seen = start->Seen;
            fragment.Alpha = start->Alpha;
            fragment.Blended = start->Blended;
            fragment.Depth = start->DepthTest ? TDepthTest::Passed : TDepthTest::Off;
            fragment.Hideable = Hideable(*start);
        }
        const TReplay upTo = Replay(renderer, frame, glX, glY, Both(GL_GREATER, index + 1), {});
        if (fragment.Depth != TDepthTest::Off)
            fragment.Depth = upTo.SamplesPassed > passedBefore ? TDepthTest::Passed : TDepthTest::Failed;
        passedBefore = upTo.SamplesPassed;
        TStepRecorder isolating(pixel, TStepRecorder::TMode::Isolate);
        const TReplay alone = Replay(renderer, frame, glX, glY, Both(GL_EQUAL, index), std::ref(isolating));
        fragment.Source = alone.Colour;
        fragment.WindowDepth = alone.Depth;
        if (DrawStepRow(fragment.Step).Sided) {
            // The fragment alone, let through only if its polygon faces the eye.
            TStepRecorder facing(pixel, TStepRecorder::TMode::Isolate);
            const TReplay front = Replay(renderer, frame, glX, glY, {GL_EQUAL, index, GL_NEVER}, std::ref(facing));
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

namespace {

bool DepthPasses(unsigned function, std::uint32_t fragment, std::uint32_t stored)
{
    switch (function) {
    case GL_NEVER: return false;
    case GL_LESS: return fragment < stored;
    case GL_EQUAL: return fragment == stored;
    case GL_LEQUAL: return fragment <= stored;
    case GL_GREATER: return fragment > stored;
    case GL_NOTEQUAL: return fragment != stored;
    case GL_GEQUAL: return fragment >= stored;
    default: return true;
    }
}

constexpr std::uint8_t NoStep = 0xFF;

// The history of the pixel whose fragments sit at those places of the layers.
TPixelHistory Assemble(const TFrameHistory& frame, int x, int y, const std::vector<std::size_t>& places)
{
    const std::size_t pixel = static_cast<std::size_t>(y) * frame.Width + x;
    TPixelHistory history;
    history.X = x;
    history.Y = y;
    history.Blend = frame.Blend;
    history.Clear = frame.Clear[pixel];
    history.Final = frame.Final[pixel];
    history.Truncated = frame.Counts[pixel] > MaximumToldFragments;
    TRgb before = history.Clear;
    for (std::size_t index = 0; index < places.size(); ++index) {
        const TFrameLayer& layer = frame.Layers[index];
        const std::size_t place = places[index];
        TFragment fragment;
        fragment.Index = static_cast<int>(index) + 1;
        if (layer.Step[place] != NoStep) {
            const TStepStart& start = frame.Steps[layer.Step[place]];
            fragment.Step = start.Step;
            fragment.Face = start.Face;
            fragment.Seen = start.Seen;
            fragment.Alpha = start.Alpha;
            fragment.Blended = start.Blended;
            fragment.Hideable = Hideable(start);
        }
        fragment.Depth = layer.Depth[place];
        fragment.Side = layer.Side[place];
        fragment.Source = layer.Source[place];
        fragment.WindowDepth = layer.WindowDepth[place];
        fragment.Before = before;
        fragment.After = layer.After[place];
        before = fragment.After;
        history.Fragments.push_back(fragment);
    }
    history.Sorted = frame.Sorted.empty() ? TRgb{} : frame.Sorted[pixel];
    return history;
}

} // namespace

int TFrameHistory::Told(int x, int y) const
{
    return std::min<int>(Counts[static_cast<std::size_t>(y) * Width + x], MaximumToldFragments);
}

int TFrameHistory::DepthComplexity() const
{
    return Counts.empty() ? 0 : *std::max_element(Counts.begin(), Counts.end());
}

TPixelHistory TFrameHistory::At(int x, int y) const
{
    const std::size_t pixel = static_cast<std::size_t>(y) * Width + x;
    std::vector<std::size_t> places(static_cast<std::size_t>(Told(x, y)));
    for (std::size_t index = 0; index < places.size(); ++index)
        places[index] = static_cast<std::size_t>(std::count_if(
            Counts.begin(), Counts.begin() + static_cast<std::ptrdiff_t>(pixel),
            [index](std::uint8_t count) { return std::min<int>(count, MaximumToldFragments) > static_cast<int>(index); }));
    return Assemble(*this, x, y, places);
}

void TFrameHistory::ForEach(const std::function<void(const TPixelHistory&)>& visit) const
{
    // The fragments of each pixel follow those of the pixels before it in every layer.
    std::vector<std::size_t> next(Layers.size(), 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            std::vector<std::size_t> places(static_cast<std::size_t>(Told(x, y)));
            for (std::size_t index = 0; index < places.size(); ++index)
                places[index] = next[index]++;
            visit(Assemble(*this, x, y, places));
        }
}

TFrameHistory ReplayFrameHistory(TOffscreenRenderer& renderer, const TViewState& state, const TSpinValues& spins,
                                 bool text, const TBlendSetup& blend)
{
    TViewState replayed = state;
    return ReplayFrameHistory(renderer, renderer.Steps(replayed, spins, text, blend));
}

TFrameHistory ReplayFrameHistory(TOffscreenRenderer& renderer, const TFrameSteps& steps)
{
    TFrameHistory frame;
    frame.Blend = steps.Blend;
    const int width = frame.Width = renderer.Width();
    const int height = frame.Height = renderer.Height();
    const TArea whole{0, 0, width, height};
    const std::size_t pixels = static_cast<std::size_t>(width) * height;

    TStepRecorder recorder(whole, TStepRecorder::TMode::Count);
    Replay(renderer, steps, whole, Both(GL_ALWAYS, 0), std::ref(recorder), [&] {
        frame.Counts = StencilPlane(whole);
        frame.Final = ColourPlane(whole);
    });
    frame.Steps = recorder.Starts;
    if (frame.Steps.size() >= NoStep)
        throw OffscreenError(Translated("Errors", QT_TRANSLATE_NOOP("Errors", "das Bild hat mehr Schritte, als sein Verlauf auseinanderhalten kann")));
    std::vector<std::uint32_t> depthBefore;
    Replay(renderer, steps, whole, Both(GL_NEVER, 0), {}, [&] {
        frame.Clear = ColourPlane(whole);
        depthBefore = DepthPlane(whole);
    });
    const bool sided = std::any_of(frame.Steps.begin(), frame.Steps.end(),
                                   [](const TStepStart& start) { return DrawStepRow(start.Step).Sided; });
    int most = 0;
    for (const std::uint8_t count : frame.Counts)
        most = std::max<int>(most, std::min<int>(count, MaximumToldFragments));

    for (int index = 0; index < most; ++index) {
        std::vector<TRgb> after, source;
        std::vector<std::uint32_t> depthAfter, windowDepth, nearPlane;
        Replay(renderer, steps, whole, Both(GL_GREATER, index + 1), {}, [&] {
            after = ColourPlane(whole);
            depthAfter = DepthPlane(whole);
        });
        TStepRecorder isolating(whole, TStepRecorder::TMode::Isolate);
        Replay(renderer, steps, whole, Both(GL_EQUAL, index), std::ref(isolating), [&] {
            source = ColourPlane(whole);
            windowDepth = DepthPlane(whole);
        });
        if (sided) {
            TStepRecorder facing(whole, TStepRecorder::TMode::IsolateAtNearPlane);
            Replay(renderer, steps, whole, {GL_EQUAL, index, GL_NEVER}, std::ref(facing),
                   [&] { nearPlane = DepthPlane(whole); });
        }
        TFrameLayer layer;
        for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
            if (std::min<int>(frame.Counts[pixel], MaximumToldFragments) <= index)
                continue;
            std::uint8_t step = NoStep;
            for (std::size_t start = 0; start < frame.Steps.size(); ++start)
                if (recorder.CountsBefore[start][pixel] <= index)
                    step = static_cast<std::uint8_t>(start);
            TDepthTest verdict = TDepthTest::Off;
            TSide side = TSide::None;
            if (step != NoStep) {
                const TStepStart& start = frame.Steps[step];
                if (start.DepthTest)
                    verdict = DepthPasses(start.DepthFunction, windowDepth[pixel], depthBefore[pixel])
                                  ? TDepthTest::Passed
                                  : TDepthTest::Failed;
                if (DrawStepRow(start.Step).Sided)
                    side = nearPlane[pixel] == 0 ? TSide::Front : TSide::Back;
            }
            layer.Step.push_back(step);
            layer.Source.push_back(source[pixel]);
            layer.After.push_back(after[pixel]);
            layer.WindowDepth.push_back(windowDepth[pixel]);
            layer.Depth.push_back(verdict);
            layer.Side.push_back(side);
        }
        frame.Layers.push_back(std::move(layer));
        depthBefore = std::move(depthAfter);
    }

    frame.Sorted.resize(pixels);
    frame.ForEach([&frame](const TPixelHistory& history) {
        frame.Sorted[static_cast<std::size_t>(history.Y) * frame.Width + history.X] = SortedResult(history);
    });
    return frame;
}
