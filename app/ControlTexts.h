// The item texts of the radio groups and the program's fonts: the window shows them, and the
// snapshot tool's sheets label their cells with them.
#pragma once

#include <QFont>
#include <QStringList>

// Arial at a character height in pixels, regular: the form's font at 19, the controls' at 13.
inline QFont ArialPixels(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    return font;
}

inline QFont ControlFont(int pixels = 13)
{
    return ArialPixels(pixels);
}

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
