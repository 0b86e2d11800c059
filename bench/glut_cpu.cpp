// The floor for the window measurement: a bare GLUT window at 1920 x 1080 drawing the same frame
// ten times a second, with no example and with 9.3 turning. Usage: bench_glut_cpu [seconds]
#include "CpuUse.h"
#include "Frame.h"
#include "RenderSetup.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
TViewState state;
TFontBases fonts;
int secondsPerRun = 10;
int ticksLeft = 0;
std::unique_ptr<TCpuUse> use;

void Display()
{
    RenderFrame(state, {1, 10, 0, 0}, fonts, {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), false});
    glutSwapBuffers();
}

void Tick(int /*value*/)
{
    state.Angle += 1.0F;
    Display();
    if (--ticksLeft == 0) {
        std::printf("glut,   Fall %2d: %.3f cores over %d s\n", state.Fall, use->CoresUsed(), secondsPerRun);
        if (state.Fall == 11)
            std::exit(0);
        state.Fall = 11;
        SelectMotion(state, 2);
        ticksLeft = secondsPerRun * 10;
        use = std::make_unique<TCpuUse>();
    }
    glutTimerFunc(100, Tick, 0);
}
} // namespace

int main(int argc, char** argv)
{
    secondsPerRun = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(1920, 1080);
    glutCreateWindow("Projekt MORVENTA");
    SetUpRendering(state, fonts);
    glutDisplayFunc(Display);
    ticksLeft = secondsPerRun * 10;
    use = std::make_unique<TCpuUse>();
    glutTimerFunc(100, Tick, 0);
    glutMainLoop();
    return 0;
}
