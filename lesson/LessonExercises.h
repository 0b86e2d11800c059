// The lesson's exercises: the scenes and pixels they ask about, their forms, and the data with
// which the page checks an answer, gives hints and shows the worked solution.
#pragma once

#include "Offscreen.h"
#include "SnapshotOptions.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// The kinds of exercise, in the order the lesson's chapters teach them.
enum class TExerciseKind { Colour, Depth, Order, DepthWrite, Recipe, Oit };

struct TLessonExercise
{
    TExerciseKind Kind = TExerciseKind::Colour;
    QString Id;        // unique on the page, e.g. "colour-1"
    QString Chapter;   // the chapter at whose end it stands, as lesson/chapters.json names it
    QString Html;      // the whole <form class="exercise" data-kind="…" data-id="…">…</form>
    QJsonObject Data;  // the answer, known slips with their hints, general hints, the worked solution
};

// Writes a file the exercises show (a picture) into the lesson's folder; the name is relative to it.
using TLessonWriter = std::function<void(const QString& name, const QByteArray& bytes)>;

// Every exercise of the lesson for the options' size, scale, language and seed, its pictures
// written through write.
std::vector<TLessonExercise> MakeExercises(TOffscreenRenderer& renderer, const TSnapshotOptions& options,
                                           const TLessonWriter& write);

// The random numbers that choose one exercise, the lesson's place of it, for the seed: every seed
// of 0 to 2^32 - 1 gives streams of its own.
std::mt19937 ExerciseRandom(std::uint32_t seed, std::size_t exercise);

// The words that exercises.js writes its verdicts with, keys prefixed "exercise", for the page's
// data-texts.
QJsonObject ExerciseTexts();

// A way of drawing the transparent steps by its name for a student ("Tiefenschälen mit 2
// Durchgängen"), in the lesson's language.
QString MethodName(const TBlendSetup& blend);

// The tool's command for a picture, for a teacher, inside a closed "Für Lehrkräfte" details element.
QString TeachersHtml(const QStringList& arguments);

// A view in words for a student: "Beispiel 9.2, Wert1 bis Wert3 = 14, 8, 12", and what differs from
// the example as the program draws it.
QString SceneWords(const TSnapshotView& view);

// The same as a paragraph, "Die Szene: …", with the tool's
// command that draws it inside a closed "Für Lehrkräfte" details element.
QString SceneHtml(const TSnapshotView& view, const QStringList& arguments);

// The script "exercises-data.js" that hands the exercises' data to the page.
QByteArray ExercisesScript(const std::vector<TLessonExercise>& exercises);
