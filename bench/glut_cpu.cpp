// The floor for the window measurement on X11: a bare GLUT window at 1920 x 1080 drawing the same
// frame ten times a second and nothing else.
// Usage: bench_glut_cpu none|9.3 [seconds]; prints "shown" at its first frame and "frames N" at its end.
#include "AnimationTimer.h"
#include "Frame.h"
#include "RenderSetup.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
TViewState state;
// A GLUT window's context, which only this program knows: its objects live as long as the process.
TContextObjects fonts;
long framesLeft = 0;
long frames = 0;

void Display()
{
    RenderFrame(state, {1, 10, 0, 0}, fonts, {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), false});
    glutSwapBuffers();
    if (++frames == 1) {
        std::printf("shown\n");
        std::fflush(stdout);
    }
}

void Tick(int /*value*/)
{
    AdvanceAngle(state);
    Display();
    if (--framesLeft <= 0) {
        std::printf("frames %ld\n", frames);
        std::exit(0);
    }
    glutTimerFunc(100, Tick, 0);
}
} // namespace

int main(int argc, char** argv)
{
    const bool turning = argc > 1 && std::strcmp(argv[1], "9.3") == 0;
    framesLeft = 10L * (argc > 2 ? std::max(1, std::atoi(argv[2])) : 13);
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(1920, 1080);
    glutCreateWindow("Projekt MORVENTA");
    SetUpRendering(state, fonts);
    if (turning) {
        state.Fall = 11;
        SelectMotion(state, 2);
    }
    glutDisplayFunc(Display);
    glutTimerFunc(100, Tick, 0);
    glutMainLoop();
    return 0;
}
