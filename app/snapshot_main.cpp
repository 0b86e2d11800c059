// morventa-snapshot: renders one view with the program's own frame code into a PNG file.
#include "Application.h"
#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {
void Say(std::FILE* stream, const QString& line)
{
    std::fprintf(stream, "morventa-snapshot: %s\n", line.toLocal8Bit().constData());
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
        Say(stderr, error);
        return 2;
    }
    if (options->Help) {
        std::fputs(SnapshotUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    KeepGLDriverForLeakChecks();
    PreferXPlatform();
    if (!DisplayAvailable()) {
        Say(stderr, QStringLiteral("no X display (DISPLAY is not set or cannot be opened); try xvfb-run -a"));
        return 1;
    }
    TQtArguments qtArguments("morventa-snapshot");
    QGuiApplication application(qtArguments.Count(), qtArguments.Vector());

    QImage picture;
    try {
        TViewState state;
        TOffscreenRenderer renderer(options->Size.width(), options->Size.height(), state);
        if (!renderer.SetUpProblems().empty())
            Say(stderr, QString::fromStdString(renderer.SetUpProblems()));
        ApplySnapshotOptions(*options, state);
        picture = renderer.Render(state, SnapshotSpinValues(*options));
    } catch (const std::exception& failure) {
        Say(stderr, QString::fromUtf8(failure.what()));
        return 1;
    }

    // Written aside and renamed on success, so an existing file is only ever replaced whole.
    QSaveFile file(options->Output);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit()) {
        Say(stderr, QStringLiteral("cannot write %1: %2")
                        .arg(options->Output, file.errorString().isEmpty() ? writer.errorString() : file.errorString()));
        return 1;
    }
    return 0;
}
