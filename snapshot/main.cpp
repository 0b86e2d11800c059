// morventa-snapshot: renders views with the program's own frame code into pictures, sheets, animations and frames.
#include "ProgramStart.h"
#include "RenderSnapshot.h"
#include "StepsJson.h"
#include "Offscreen.h"
#include "Lesson.h"
#include "PictureRun.h"
#include "OitReport.h"
#include "PixelReport.h"
#include "SnapshotOptions.h"
#include "SnapshotOutput.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {
void Complain(const QString& line)
{
    std::fprintf(stderr, "morventa-snapshot: %s\n", line.toLocal8Bit().constData());
}

// Qt's notes about its environment (a missing XDG_RUNTIME_DIR, say) would break the tool's promise
// of one line on standard error for a failure, and say nothing about the pictures.
void DropQtNotes(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Complain(message);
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
    // A closed pipe is a write error with its reason, not a silent death.
    ::signal(SIGPIPE, SIG_IGN);
    if (options->Run.Help)
        return PrintToStandardOutput("morventa-snapshot", SnapshotUsage(options->Run.Language), options->Run.Language);
    if (options->Run.Version)
        return PrintToStandardOutput("morventa-snapshot", QStringLiteral("morventa-snapshot " MORVENTA_VERSION "\n"),
                                     options->Run.Language);

    TProgramStart start("morventa-snapshot");
    // Pictures and text need no screen, and the GL context comes from EGL without one: the tool
    // runs the same with a display server, without one, and over a remote shell.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtNotes);
    QGuiApplication application(start.Count(), start.Vector());
    InstallLanguage(options->Run.Language);

    StopOnSignals();
    bool showProgress = false;
    try {
        TViewState discarded;
        const QSize pixels = options->View.PixelSize();
        TOffscreenRenderer renderer(pixels.width(), pixels.height(), discarded, options->View.Scale);
        if (!renderer.SetUpProblems().empty())
            Complain(QString::fromStdString(renderer.SetUpProblems()));

        if (options->Run.Pixel) {
            TPixelHistory history =
                ReplayPixelHistory(renderer, SnapshotViewState(options->View), SnapshotSpinValues(options->View),
                                   options->View.Text, options->Run.Pixel->x(), options->Run.Pixel->y(),
                                   AsDrawn(options->View.Blend));
            StopIfSignalled();
            // Beside the frame as drawn, the byte that the method's picture stores and how the
            // method takes the pixel's fragments.
            const TOitSetup& oit = options->View.Blend.Oit;
            if (oit.Method != TOitMethod::Drawn) {
                BesideMethodPicture(history, RenderSnapshot(renderer, options->View));
            }
            const bool perspective = options->View.Projection != QLatin1String("parallel");
            QString told = options->Run.Json ? HistoryJson(history) : HistoryText(history);
            if (oit.Method != TOitMethod::Drawn && options->Run.Json) {
                QJsonObject object = QJsonDocument::fromJson(told.toUtf8()).object();
                object[QStringLiteral("oit")] = OitExplanationJson(history, oit, perspective);
                told = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + '\n';
            } else if (oit.Method != TOitMethod::Drawn) {
                told += OitExplanationText(history, oit, perspective);
            }
            return PrintToStandardOutput("morventa-snapshot", told, options->Run.Language);
        }

        if (!options->Run.StepsFile.isEmpty()) {
            // Opened first, so that an unwritable file is refused before any work.
            TOutputFile steps(options->Run.StepsFile);
            steps.Commit(StepsJson(renderer, options->View));
            return 0;
        }
        if (!options->Run.LessonDirectory.isEmpty() || !options->Run.ScormFile.isEmpty()) {
            showProgress = isatty(fileno(stderr)) != 0;
            WriteLesson(renderer, *options, showProgress);
            return 0;
        }
        // Every state, alone or one of many, is rendered by the one snapshot routine; the sink
        // alone decides where the pictures go, and leaves nothing behind unless it finishes.
        showProgress = SnapshotStates(*options).size() > 4 && isatty(fileno(stderr)) != 0;
        RunPictures(renderer, *options, showProgress);
    } catch (const TInterrupted& stop) {
        if (showProgress)
            std::fputs("\n", stderr);
        Complain(QString::fromUtf8(stop.what()));
        return 128 + stop.Signal;
    } catch (const std::exception& failure) {
        if (showProgress)
            std::fputs("\n", stderr);
        Complain(QString::fromUtf8(failure.what()));
        return 1;
    }
    return 0;
}
