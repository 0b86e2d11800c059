// The running program's CPU use: the real form at 1920 x 1080, its own timer redrawing ten times
// a second, with no example and with 9.3 turning; also the time to the first drawn frame and the
// resident memory. Runs on the platform Qt chooses (X11 or Wayland). Usage: bench_window_cpu [seconds]
#include "Application.h"
#include "CpuUse.h"
#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QGuiApplication>
#include <QTimer>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
long ResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    if (status != nullptr)
        std::fclose(status);
    return kib;
}
} // namespace

int main(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const TDisplayConnection display;
    if (!display.Available()) {
        std::fprintf(stderr, "bench_window_cpu needs a display; run it under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n");
        return 1;
    }
    TQtArguments qtArguments("bench_window_cpu");
    TApplication application(qtArguments.Count(), qtArguments.Vector());
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    form->setGeometry(0, 0, 1920, 1080);  // without a window manager nothing maximizes
    while (!form->Surface()->IsShown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form->GrabFramebuffer();
    std::printf("%s: first frame drawn %.0f ms after start\n", qPrintable(QGuiApplication::platformName()),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());

    // Each case settles for a second, then is measured while the form's own timer draws.
    std::unique_ptr<TCpuUse> use;
    auto startCase = [&](int fall) {
        ViewState.Fall = static_cast<std::uint8_t>(fall);
        SelectMotion(ViewState, fall == 0 ? 0 : 2);
        form->Wert1->SetValue(10);
        QTimer::singleShot(1000, [&use] { use = std::make_unique<TCpuUse>(); });
        QTimer::singleShot(1000 + seconds * 1000, [&use, &form, seconds, fall] {
            std::printf("window, Fall %2d: %.3f cores over %d s (surface %s), resident %ld KiB\n", fall,
                        use->CoresUsed(), seconds, form->Surface()->IsShown() ? "exposed" : "NOT exposed",
                        ResidentKiB());
        });
    };
    startCase(0);
    QTimer::singleShot(1500 + seconds * 1000, [&] { startCase(11); });
    QTimer::singleShot(3000 + 2 * seconds * 1000, &application, &QCoreApplication::quit);
    TApplication::exec();
    form.reset();
    return 0;
}
