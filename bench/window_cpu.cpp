// The running program at 1920 x 1080: the real form, its own timer drawing ten times a second,
// with no example or with 9.3 turning, on the platform Qt chooses (X11 or Wayland).
// Usage: bench_window_cpu none|9.3 [seconds]; prints "shown" once the first frame of the maximized
// window is drawn and "frames N" at its end. bench/window_cost.py measures it from outside.
#include "Application.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    const bool turning = argc > 1 && std::strcmp(argv[1], "9.3") == 0;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 13;
    const TDisplayConnection display;
    if (!display.Available()) {
        std::fprintf(stderr, "bench_window_cpu needs a display; run it through bench/window_cost.py\n");
        return 1;
    }
    TQtArguments qtArguments("bench_window_cpu");
    TApplication application(qtArguments.Count(), qtArguments.Vector());
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    // Without a window manager (bare Xvfb) nothing maximizes; a compositor maximizes on its own.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        form->setGeometry(0, 0, 1920, 1080);
    while (!form->Surface()->IsShown() ||
           (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !form->isMaximized()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int framesBefore = form->FramesDrawn();
    form->FormPaint(form.get());
    if (form->FramesDrawn() > framesBefore) {
        std::printf("shown\n");
        std::fflush(stdout);
    }
    if (turning) {
        ViewState.Fall = 11;
        SelectMotion(ViewState, 2);
        form->Wert1->SetValue(10);
    }
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    TApplication::exec();
    std::printf("frames %d\n", form->FramesDrawn());
    form.reset();
    return 0;
}
