// morventa-snapshot: renders one view with the program's own frame code into a PNG file.
#include "Application.h"
#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {
void Complain(const QString& line)
{
    std::fprintf(stderr, "morventa-snapshot: %s\n", line.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    QString error;
    const auto options = ParseSnapshotArguments(arguments, error);
    if (!options) {
        Complain(error);
        return 2;
    }
    if (options->Help) {
        std::fputs(SnapshotUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    KeepGLDriverForLeakChecks();
    PreferXPlatform();
    const TDisplayConnection display;
    if (!display.Available()) {
        Complain(QStringLiteral("no X display (DISPLAY is not set or cannot be opened); try xvfb-run -a"));
        return 1;
    }
    TQtArguments qtArguments("morventa-snapshot");
    QGuiApplication application(qtArguments.Count(), qtArguments.Vector());

    QImage picture;
    try {
        TViewState discarded;
        const QSize pixels = options->PixelSize();
        TOffscreenRenderer renderer(pixels.width(), pixels.height(), discarded, options->Scale);
        if (!renderer.SetUpProblems().empty())
            Complain(QString::fromStdString(renderer.SetUpProblems()));
        picture = RenderSnapshot(renderer, *options);
    } catch (const std::exception& failure) {
        Complain(QString::fromUtf8(failure.what()));
        return 1;
    }

    // Written aside and renamed on success, so an existing file is only ever replaced whole.
    QSaveFile file(options->Output);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit()) {
        Complain(QStringLiteral("cannot write %1: %2")
                        .arg(options->Output, file.errorString().isEmpty() ? writer.errorString() : file.errorString()));
        return 1;
    }
    return 0;
}
