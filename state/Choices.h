// Every choice of the controls in one table each: the snapshot tool's word, the code the view state
// keeps, the German text the window shows and the label a sheet writes, both translated in the
// context "Choices"; and the program's fonts.
#pragma once

#include "Language.h"

#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

struct TChoice
{
    std::string_view Word;   // on morventa-snapshot's command line
    int Code;                // Fall for an example, the item index for a radio group
    std::string_view Text;   // in the window: a menu item or a radio item (UTF-8)
    std::string_view Label;  // under a sheet's cell (UTF-8)
};

inline constexpr std::array<TChoice, 6> ExampleChoices{{
    {"none", 0, "",
     QT_TRANSLATE_NOOP("Choices", "kein Beispiel")},
    {"9.1", 1, QT_TRANSLATE_NOOP("Choices", "Beispiel 9.1 (Opakes und transparentes Dreieck)"),
     QT_TRANSLATE_NOOP("Choices", "Beispiel 9.1")},
    {"9.2", 2, QT_TRANSLATE_NOOP("Choices", "Beispiel 9.2 (Drei transparente Dreiecke)"),
     QT_TRANSLATE_NOOP("Choices", "Beispiel 9.2")},
    {"9.3", 11, QT_TRANSLATE_NOOP("Choices", "Beispiel 9.3 (Transparenter W\xC3\xBC" "rfel und opake Kugel)"),
     QT_TRANSLATE_NOOP("Choices", "Beispiel 9.3")},
    {"9.4", 12, QT_TRANSLATE_NOOP("Choices", "Beispiel 9.4 (Opake Kugel in einem transparenten W\xC3\xBC" "rfel)"),
     QT_TRANSLATE_NOOP("Choices", "Beispiel 9.4")},
    // Not in the main window's menus, which keep the four examples; the lab and the tool reach it.
    {"planes", 21, QT_TRANSLATE_NOOP("Choices", "Drei Ebenen (Transparente Rechtecke, die sich schneiden)"),
     QT_TRANSLATE_NOOP("Choices", "Drei Ebenen")},
}};

inline constexpr std::array<TChoice, 5> MotionChoices{{
    {"none", 0, QT_TRANSLATE_NOOP("Choices", "keine Bewegung"),
     QT_TRANSLATE_NOOP("Choices", "keine Bewegung")},
    {"x", 1, QT_TRANSLATE_NOOP("Choices", "Bewegung, x-Achse"),
     QT_TRANSLATE_NOOP("Choices", "Bewegung, x-Achse")},
    {"y", 2, QT_TRANSLATE_NOOP("Choices", "Bewegung, y-Achse"),
     QT_TRANSLATE_NOOP("Choices", "Bewegung, y-Achse")},
    {"z", 3, QT_TRANSLATE_NOOP("Choices", "Bewegung, z-Achse"),
     QT_TRANSLATE_NOOP("Choices", "Bewegung, z-Achse")},
    {"all", 4, QT_TRANSLATE_NOOP("Choices", "Bewegung, alle Achsen"),
     QT_TRANSLATE_NOOP("Choices", "Bewegung, alle Achsen")},
}};

inline constexpr std::array<TChoice, 2> ProjectionChoices{{
    {"perspective", 0, QT_TRANSLATE_NOOP("Choices", "Perspektivprojektion"),
     QT_TRANSLATE_NOOP("Choices", "Perspektivprojektion")},
    {"parallel", 1, QT_TRANSLATE_NOOP("Choices", "Parallelprojektion"),
     QT_TRANSLATE_NOOP("Choices", "Parallelprojektion")},
}};

inline constexpr std::array<TChoice, 4> ViewChoices{{
    {"front", 0, QT_TRANSLATE_NOOP("Choices", "Blick von vorn"),
     QT_TRANSLATE_NOOP("Choices", "Blick von vorn")},
    {"front-right", 1, QT_TRANSLATE_NOOP("Choices", "Blick von vorn, rechts"),
     QT_TRANSLATE_NOOP("Choices", "Blick von vorn, rechts")},
    {"front-top", 2, QT_TRANSLATE_NOOP("Choices", "Blick von vorn, oben"),
     QT_TRANSLATE_NOOP("Choices", "Blick von vorn, oben")},
    {"front-right-top", 3, QT_TRANSLATE_NOOP("Choices", "Blick von vorn, rechts, oben"),
     QT_TRANSLATE_NOOP("Choices", "Blick von vorn, rechts, oben")},
}};

// The code of an example by its word; constant, so that a table of examples can name its rows.
constexpr int ExampleCode(std::string_view word)
{
    for (const TChoice& choice : ExampleChoices)
        if (choice.Word == word)
            return choice.Code;
    return -1;
}

inline const TChoice* ChoiceByWord(std::span<const TChoice> choices, const QString& word)
{
    for (const TChoice& choice : choices)
        if (QString::fromUtf8(choice.Word.data(), static_cast<qsizetype>(choice.Word.size())) == word)
            return &choice;
    return nullptr;
}

inline const TChoice* ChoiceByCode(std::span<const TChoice> choices, int code)
{
    for (const TChoice& choice : choices)
        if (choice.Code == code)
            return &choice;
    return nullptr;
}

inline QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window and a sheet show of a choice, in the current language.
inline QString ChoiceText(const TChoice& choice)
{
    return Translated("Choices", choice.Text.data());
}
inline QString ChoiceLabel(const TChoice& choice)
{
    return Translated("Choices", choice.Label.data());
}

// Whether a text already says each part of a word ("reverse-subtract" in "reverse subtract",
// "drawn" in "as drawn"), whole words and in any case.
inline bool TextSaysWord(const QString& text, const QString& word)
{
    // A word with a point ("9.1") stands in the text whole, or not at all.
    if (word.contains('.'))
        return QRegularExpression(QStringLiteral("(^|[^\\w.])%1($|[^\\w]|\\.(\\W|$))").arg(QRegularExpression::escape(word)),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(text)
            .hasMatch();
    const QStringList said = text.toLower().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
    const QStringList parts = word.toLower().split('-', Qt::SkipEmptyParts);
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [&said](const QString& part) { return said.contains(part); });
}

// A choice as a list of the tool's words shows it: its text with the word in brackets, unless the
// text says the word already ("add", not "add (add)").
inline QString ChoiceTextWithWord(const TChoice& choice)
{
    const QString text = ChoiceText(choice);
    const QString word = Utf8(choice.Word);
    return TextSaysWord(text, word) ? text : QStringLiteral("%1 (%2)").arg(text, word);
}

// A radio group's items, index 0 first.
inline QStringList ItemTexts(std::span<const TChoice> choices)
{
    QStringList texts;
    for (const TChoice& choice : choices)
        texts << ChoiceText(choice);
    return texts;
}

inline QStringList Words(std::span<const TChoice> choices)
{
    QStringList words;
    for (const TChoice& choice : choices)
        words << Utf8(choice.Word);
    return words;
}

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
