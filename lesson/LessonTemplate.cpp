// The lesson's one template routine: named fields filled into a page's or a form's pattern.
#include "LessonTemplate.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

QString Filled(const QString& pattern, const TFields& fields)
{
    static const QRegularExpression Field(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    const auto named = [&fields](const QString& name) {
        return std::count_if(fields.begin(), fields.end(), [&name](const auto& field) { return field.first == name; });
    };
    for (const auto& field : fields)
        if (named(field.first) > 1)
            throw std::logic_error("the lesson's template is given the field " + field.first.toStdString() + " twice");
    QString result;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = Field.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto value = std::find_if(fields.begin(), fields.end(),
                                        [&match](const auto& field) { return field.first == match.captured(1); });
        if (value == fields.end())
            throw std::logic_error("the lesson's template names the unknown field " + match.captured(1).toStdString());
        result += QStringView(pattern).mid(done, match.capturedStart() - done);
        result += value->second;
        done = match.capturedEnd();
    }
    return result + pattern.mid(done);
}

