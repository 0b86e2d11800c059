// The lesson for a class: a page that opens from the file system, with every pixel's history of
// four views and exercises that check the answer; as a folder or as a SCORM 1.2 package.
#pragma once

#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

// One view of the lesson: its id, the morventa-snapshot arguments that draw it, and what the
// lesson shows of it besides the picture.
struct TLessonView
{
    QString Id;
    QStringList Arguments;  // the view itself, size, scale and language included
    QStringList Turning;    // the view's options for its animation, before --vary angle
    QString ValuesVary;     // the --vary of its sheet of values, and the sheet's columns
    int ValuesColumns = 0;
    bool BlendSheet = false;  // with a sheet of other blend factors
    const char* Explanation = nullptr;    // German, translated in the context "Lesson"
    const char* ValuesCaption = nullptr;  // the same, of the sheet of values
};

// The lesson's four views, one per example, for the options' size, scale and language.
std::vector<TLessonView> LessonViews(const TSnapshotOptions& options);

// The frame histories of a view packed for the page: the script that hands them to the page, and
// the pixels of the exercises that the seed chooses (three at most, where two or more fragments
// meet and one of them blends, apart and with answers that differ where the view has such).
struct TFrameHistory;
QByteArray LessonViewScript(const TLessonView& view, const TFrameHistory& frame);
std::vector<QPoint> ExercisePixels(const TFrameHistory& frame, unsigned seed);

// Writes the lesson the options ask for (--lesson DIR or --scorm FILE.zip) with the renderer, of
// the options' size and scale. Everything is made in a hidden folder beside the target and put in
// place whole at the end: a failed or stopped run leaves nothing. A DIR that holds anything is
// refused; an empty one is replaced. Throws OutputError, or TInterrupted after a stop signal.
void WriteLesson(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress);
