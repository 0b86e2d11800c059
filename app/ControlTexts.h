// The item texts of the radio groups: the window shows them, and the snapshot tool's sheets label
// their cells with them.
#pragma once

#include <QStringList>

inline const QStringList& MotionItemTexts()
{
    static const QStringList texts{QStringLiteral("keine Bewegung"), QStringLiteral("Bewegung, x-Achse"),
                                   QStringLiteral("Bewegung, y-Achse"), QStringLiteral("Bewegung, z-Achse"),
                                   QStringLiteral("Bewegung, alle Achsen")};
    return texts;
}

inline const QStringList& ProjectionItemTexts()
{
    static const QStringList texts{QStringLiteral("Perspektivprojektion"), QStringLiteral("Parallelprojektion")};
    return texts;
}

inline const QStringList& ViewpointItemTexts()
{
    static const QStringList texts{QStringLiteral("Blick von vorn"), QStringLiteral("Blick von vorn, rechts"),
                                   QStringLiteral("Blick von vorn, oben"),
                                   QStringLiteral("Blick von vorn, rechts, oben")};
    return texts;
}
