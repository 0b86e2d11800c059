// The states of a picture run rendered into their sink, with one crop for all where asked.
#include "PictureRun.h"

#include "ErrorMap.h"
#include "Language.h"
#include "PixelHistory.h"
#include "RenderSnapshot.h"
#include "SnapshotOutput.h"

#include <algorithm>
#include <cstdio>

namespace {

// One progress line over the last, in the installed language; padded, since a shorter line would
// leave the end of a longer one standing.
void Progress(const char* text, int done, int count)
{
    std::fprintf(stderr, "\rmorventa-snapshot: %-40s", Translated("Progress", text).arg(done).arg(count).toLocal8Bit().constData());
}

} // namespace

void RunPictures(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress)
{
    // The steps of a frame are known once it has been drawn.
    TSnapshotOptions run = options;
    if (VariesSteps(run.Run)) {
        run.Run.FrameSteps = FrameSteps(renderer, run.View);
        if (run.Run.FrameSteps.empty())
            throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "--vary step: die Ansicht zeichnet nichts und hat daher keine Schritte")));
    }
    const std::vector<TSnapshotState> states = SnapshotStates(run);
    const int count = static_cast<int>(states.size());
    const std::unique_ptr<TPictureSink> sink = MakePictureSink(run);
    const QSize pixels = options.View.PixelSize();
    QRect keep(QPoint(0, 0), pixels);
    if (options.Run.Crop) {
        // One crop for all states, so that a sheet's cells and an animation's frames keep one
        // size and the scene stays in place: every state is rendered once to measure it.
        const QRgb background = BackgroundColour(renderer);
        QRect drawn;
        int measured = 0;
        for (const TSnapshotState& state : states) {
            StopIfSignalled();
            drawn |= DrawnBounds(RenderSnapshot(renderer, state.View), background);
            if (showProgress)
                Progress(QT_TRANSLATE_NOOP("Progress", "Messung %1 von %2"), ++measured, count);
        }
        if (drawn.isEmpty())
            throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "--crop auto: au\u00dfer dem Hintergrund wird nichts gezeichnet; es gibt nichts zum Zuschneiden")));
        keep = CropAround(drawn, pixels, options.View.Scale);
    }
    // The map is opened first, so that an unwritable one is refused before any work.
    std::unique_ptr<TOutputFile> map;
    if (!options.Run.ErrorMap.isEmpty())
        map = std::make_unique<TOutputFile>(options.Run.ErrorMap);
    int done = 0;
    for (const TSnapshotState& state : states) {
        StopIfSignalled();
        const QImage picture = RenderSnapshot(renderer, state.View);
        sink->Add(options.Run.Crop ? picture.copy(keep) : picture, state);
        if (showProgress)
            Progress(QT_TRANSLATE_NOOP("Progress", "Bild %1 von %2"), ++done, count);
    }
    StopIfSignalled();
    // Encoding a long animation takes a while after the last frame: the progress says so.
    if (showProgress)
        Progress(QT_TRANSLATE_NOOP("Progress", "Bild %1 von %2, wird geschrieben"), done, count);
    if (map) {
        // The exact answer from the frame as drawn, and the method's picture beside it.
        const TSnapshotView& view = options.View;
        TSnapshotView drawn = view;
        drawn.Blend = AsDrawn(view.Blend);
        // The exact answer is made from the list of the frame as drawn, replayed step by step.
        const TFrameHistory history = ReplayFrameHistory(renderer, SnapshotSteps(renderer, drawn));
        const QImage exact = ExactPicture(renderer, view, &history);
        const QImage picture = RenderSnapshot(renderer, view);
        const int complexity = history.DepthComplexity();
        const QString method = view.OitWord.isEmpty() ? QStringLiteral("drawn") : view.OitWord;
        const QRect area = options.Run.Crop ? keep : QRect(QPoint(0, 0), pixels);
        map->Commit(EncodedPicture(ErrorMapPicture(picture.copy(area), exact.copy(area), view.Scale),
                                   *StillFormatOf(options.Run.ErrorMap)));
        if (options.Run.Json) {
            const QByteArray json = ErrorFiguresJson(ErrorFigures(picture.copy(area), exact.copy(area), complexity, method));
            std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
            std::fflush(stdout);
        }
    }
    sink->Finish();
    if (showProgress)
        std::fputs("\n", stderr);
}
