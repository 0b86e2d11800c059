// Process start: read the options, check the display, create the main form, run the message loop.
#include "Application.h"
#include "ProgramStart.h"
#include "TForm1.h"
#include "WindowOptions.h"

#include <csignal>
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
    if (options->Help || options->Version) {
        // A closed pipe is a write error with its reason, not a silent death.
        std::signal(SIGPIPE, SIG_IGN);
        return PrintToStandardOutput("morventa",
                                     options->Help ? WindowUsage(options->Language) : QStringLiteral("morventa " MORVENTA_VERSION "\n"),
                                     options->Language);
    }

    TProgramStart start("morventa");
    const TDisplayConnection display;
    if (!display.Available()) {
        const QString line = TranslatedIn(options->Language, "Errors",
                                          QT_TRANSLATE_NOOP("Errors", "keine Anzeige erreichbar (weder Wayland \u00fc"
                                                                      "ber WAYLAND_DISPLAY noch X \u00fc"
                                                                      "ber DISPLAY); das Programm braucht einen Bildschirm."));
        std::fprintf(stderr, "morventa: %s\n", line.toLocal8Bit().constData());
        return 1;
    }
    // Qt's own scaling enlarges controls, fonts and, through the device pixel ratio, the scene's
    // text and lines alike; a factor the desktop set already is enlarged, not replaced.
    if (options->Zoom != 1.0) {
        bool set = false;
        const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
        qputenv("QT_SCALE_FACTOR", QByteArray::number((set && desktop > 0 ? desktop : 1.0) * options->Zoom, 'g', 6));
    }
    TApplication application(start.Count(), start.Vector());
    InstallLanguage(options->Language);
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    if (options->PixelHistory)
        form->EnablePixelHistory();
    if (options->BlendLab)
        form->EnableBlendLab();
    const int result = TApplication::exec();
    form.reset();
    return result;
}
