// Offscreen frame times of every example at two sizes, beside a clear-only floor, each blend
// set-up beside the default one, font set-up, and one pixel's history at 1920 x 1080.
#include "ProgramStart.h"
#include "GLTools.h"
#include "Offscreen.h"
#include "Oit.h"
#include "PixelHistory.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// One renderer per size, released before the application object goes.
std::map<std::pair<int, int>, std::unique_ptr<TOffscreenRenderer>> renderers;

TOffscreenRenderer& RendererFor(int width, int height)
{
    auto& renderer = renderers[{width, height}];
    if (!renderer) {
        TViewState discarded;
        renderer = std::make_unique<TOffscreenRenderer>(width, height, discarded);
    }
    return *renderer;
}

// glFinish makes the software renderer finish the frame inside the measured time.
void EmptyFrame(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    renderer.MakeCurrent();
    for (auto _ : run) {
        glClearColor(1.0F, 1.0F, 0.9F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}

void ExampleFrame(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = static_cast<std::uint8_t>(run.range(2));
    SelectMotion(state, 2);
    const TSpinValues spins{1, 10, 10, 10};
    for (auto _ : run) {
        state.Angle += 1.0F;
        renderer.DrawFrame(state, spins);
        glFinish();
    }
}

// The blend set-ups whose frame is compared with the default one: each part alone, then all.
struct TNamedSetup
{
    const char* Name;
    TBlendSetup Setup;
};

TBlendSetup AllParts()
{
    TBlendSetup setup;
    setup.Premultiplied = true;
    setup.Colour = PremultipliedFactors;
    setup.Alpha = TBlendFactors{GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA};
    setup.EquationAlpha = GL_MAX;
    setup.Constant = {0.2F, 0.4F, 0.6F, 0.5F};
    setup.DepthWrite = false;
    setup.Sorted = true;
    setup.Srgb = true;
    return setup;
}

const TNamedSetup NamedSetups[] = {
    {"default", {}},
    {"constant-color", {{GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR}, std::nullopt, GL_FUNC_ADD, GL_FUNC_ADD, {0.2F, 0.4F, 0.6F, 0.5F}}},
    {"premultiplied", {PremultipliedFactors, std::nullopt, GL_FUNC_ADD, GL_FUNC_ADD, {}, true}},
    {"depth-write off", {{}, std::nullopt, GL_FUNC_ADD, GL_FUNC_ADD, {}, false, false}},
    {"sorted", {{}, std::nullopt, GL_FUNC_ADD, GL_FUNC_ADD, {}, false, true, true}},
    {"srgb", {{}, std::nullopt, GL_FUNC_ADD, GL_FUNC_ADD, {}, false, true, false, true}},
    {"all", AllParts()},
};

// A frame of an example with a blend set-up, turned about all axes through the same 90 angles,
// 4 degrees apart, by every set-up: how much the bodies cover changes with the angle.
constexpr int TurnFrames = 90;

void BlendSetupFrame(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(1920, 1080);
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = static_cast<std::uint8_t>(run.range(0));
    SelectMotion(state, 4);
    const TNamedSetup& named = NamedSetups[run.range(1)];
    const TSpinValues spins{1, 10, 10, 10};
    int frame = 0;
    for (auto _ : run) {
        state.Angle = static_cast<float>(4 * (frame++ % TurnFrames));
        renderer.DrawFrame(state, spins, true, named.Setup);
        glFinish();
    }
    run.SetLabel(named.Name);
}

void FontSetUp(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(64, 64);
    renderer.MakeCurrent();
    const GLuint base = glGenLists(256);
    for (auto _ : run) {
        GLTools::MakeFontLists(base, "Arial", 15);
        GLTools::MakeFontLists(base, "Arial", 20);
    }
    glDeleteLists(base, 256);
}

// Every transparency method's programs compiled and linked, as the first frame of each method does
// in a context; the set-up made them once for every context before they were compiled at first use.
void OitProgramsSetUp(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(64, 64);
    renderer.MakeCurrent();
    for (auto _ : run) {
        TContextObjects objects;
        for (const TOitMethod method : {TOitMethod::Peel, TOitMethod::DualPeel, TOitMethod::Weighted, TOitMethod::Lists})
            benchmark::DoNotOptimize(OitProgramsReady(objects, method));
        objects.Release();
        glFinish();
    }
}

// The example's view turned by 60 degrees about y, where 9.3's cube lies in front of its sphere.
TViewState TurnedAboutY(std::uint8_t fall)
{
    TViewState state;
    SetCameraStartValues(state);
    state.Fall = fall;
    SelectMotion(state, 2);
    state.Angle = 60.0F;
    return state;
}

// One pixel's history at the picture's centre, with the scene turned by 60 degrees about y,
// where 9.3's cube lies in front of its sphere: every replay of the frame included.
void PixelHistory(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(1920, 1080);
    const TViewState state = TurnedAboutY(static_cast<std::uint8_t>(run.range(0)));
    const TSpinValues spins{1, 10, 10, 10};
    std::size_t fragments = 0;
    for (auto _ : run)
        fragments = ReplayPixelHistory(renderer, state, spins, true, 960, 540).Fragments.size();
    run.counters["fragments"] = static_cast<double>(fragments);
}

// Every pixel's history of the lesson's 800 x 600 frame in the same view: the replays for each
// fragment index, the planes read back, and every pixel's sorted result.
void FrameHistory(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(800, 600);
    const TViewState state = TurnedAboutY(static_cast<std::uint8_t>(run.range(0)));
    const TSpinValues spins{1, 10, 10, 10};
    std::size_t layers = 0;
    for (auto _ : run)
        layers = ReplayFrameHistory(renderer, state, spins, true).Layers.size();
    run.counters["layers"] = static_cast<double>(layers);
}

// The transparency methods at 1920 x 1080 in the view turned by 60 degrees about y, values 10, 10, 10:
// each method's frame beside the frame as drawn.
struct TNamedOit
{
    const char* Name;
    TOitSetup Oit;
};
const TNamedOit NamedOits[] = {
    {"drawn", {}},
    {"peel:4", {TOitMethod::Peel, 4}},
    {"dual-peel:2", {TOitMethod::DualPeel, 2}},
    {"weighted:7", {TOitMethod::Weighted, 7}},
    {"lists:16", {TOitMethod::Lists, 16}},
};

void OitFrame(benchmark::State& run)
{
    TOffscreenRenderer& renderer = RendererFor(1920, 1080);
    TViewState state = TurnedAboutY(static_cast<std::uint8_t>(run.range(0)));
    const TNamedOit& named = NamedOits[run.range(1)];
    TBlendSetup blend;
    blend.Oit = named.Oit;
    const TSpinValues spins{1, 10, 10, 10};
    for (auto _ : run) {
        renderer.DrawFrame(state, spins, true, blend);
        glFinish();
    }
    run.SetLabel(named.Name);
}

void Sizes(benchmark::internal::Benchmark* benchmark, bool withExamples)
{
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        if (!withExamples) {
            benchmark->Args({width, height});
            continue;
        }
        for (const int fall : {0, 1, 2, 11, 12})
            benchmark->Args({width, height, fall});
    }
}

BENCHMARK(EmptyFrame)->Apply([](auto* b) { Sizes(b, false); })->ArgNames({"width", "height"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExampleFrame)->Apply([](auto* b) { Sizes(b, true); })->ArgNames({"width", "height", "Fall"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BlendSetupFrame)
    ->ArgsProduct({{2, 11, 12}, benchmark::CreateDenseRange(0, static_cast<int>(std::size(NamedSetups)) - 1, 1)})
    ->ArgNames({"Fall", "setup"})
    ->Iterations(TurnFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FontSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(OitProgramsSetUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameHistory)->ArgName("Fall")->Arg(1)->Arg(2)->Arg(11)->Arg(12)->Arg(21)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OitFrame)
    ->ArgsProduct({{11, 12, 21}, {0, 1, 2, 3, 4}})
    ->ArgNames({"Fall", "method"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PixelHistory)->ArgName("Fall")->Arg(0)->Arg(1)->Arg(2)->Arg(11)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Offscreen through surfaceless EGL, as morventa-snapshot renders: no display server needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TQtArguments qtArguments("bench_frame");
    QGuiApplication application(qtArguments.Count(), qtArguments.Vector());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    renderers.clear();
    return 0;
}
