// Process start: read the options, check the display, create the main form, run the message loop.
#include "Application.h"
#include "TForm1.h"
#include "WindowOptions.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    QString error;
    const auto options = ParseWindowArguments(arguments, error);
    if (!options) {
        std::fprintf(stderr, "morventa: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    if (options->Help) {
        std::fputs(WindowUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options->Version) {
        std::puts("morventa " MORVENTA_VERSION);
        return 0;
    }

    TProgramStart start("morventa");
    const TDisplayConnection display;
    if (!display.Available()) {
        std::fputs("morventa: keine Anzeige erreichbar (weder Wayland \xC3\xBC" "ber WAYLAND_DISPLAY noch X \xC3\xBC" "ber DISPLAY); "
                   "das Programm braucht einen Bildschirm.\n",
                   stderr);
        return 1;
    }
    TApplication application(start.Count(), start.Vector());
    InstallLanguage(options->Language);
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    if (options->PixelHistory)
        form->EnablePixelHistory();
    const int result = TApplication::exec();
    form.reset();
    return result;
}
