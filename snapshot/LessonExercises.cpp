// The lesson's exercises: the scenes and pixels they ask about, their forms and their data.
#include "LessonExercises.h"

#include <QJsonArray>
#include <QJsonDocument>

std::vector<TLessonExercise> MakeExercises(TOffscreenRenderer&, const TSnapshotOptions&, const TLessonWriter&)
{
    return {};  // not yet wired into the page
}

QByteArray ExercisesScript(const std::vector<TLessonExercise>& exercises)
{
    QJsonArray data;
    for (const TLessonExercise& exercise : exercises)
        data.append(exercise.Data);
    return "MorventaExercises.add(" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ");\n";
}
