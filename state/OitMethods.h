// The ways of drawing the transparent steps: as drawn, sorted by parts, and the order-independent
// methods with their papers, each a word, a code, a German text and a sheet's label.
#pragma once

#include "Choices.h"

#include <QString>

#include <array>
#include <optional>

enum class TOitMethod { Drawn = 0, Sorted = 1, Peel = 2, DualPeel = 3, Weighted = 4, Lists = 5, Exact = 6 };

// The word of a method that takes a number takes it after a colon: peel:4, dual-peel:2, weighted:10,
// lists:16.
inline constexpr std::array<TChoice, 7> OitChoices{{
    {"drawn", static_cast<int>(TOitMethod::Drawn), QT_TRANSLATE_NOOP("Choices", "wie gezeichnet"), "oit drawn"},
    {"sorted", static_cast<int>(TOitMethod::Sorted),
     QT_TRANSLATE_NOOP("Choices", "nach Teilen von hinten nach vorn sortiert"), "oit sorted"},
    {"peel", static_cast<int>(TOitMethod::Peel), QT_TRANSLATE_NOOP("Choices", "Tiefensch\xC3\xA4len (Everitt 2001)"),
     "oit peel"},
    {"dual-peel", static_cast<int>(TOitMethod::DualPeel),
     QT_TRANSLATE_NOOP("Choices", "Doppeltes Tiefensch\xC3\xA4len (Bavoil und Myers 2008)"), "oit dual-peel"},
    {"weighted", static_cast<int>(TOitMethod::Weighted),
     QT_TRANSLATE_NOOP("Choices", "Gewichtetes Mischen (McGuire und Bavoil 2013)"), "oit weighted"},
    {"lists", static_cast<int>(TOitMethod::Lists),
     QT_TRANSLATE_NOOP("Choices", "Fragmentlisten je Pixel (Yang et al. 2010)"), "oit lists"},
    {"exact", static_cast<int>(TOitMethod::Exact),
     QT_TRANSLATE_NOOP("Choices", "Exakt: jedes Pixel nach Tiefe sortiert"), "oit exact"},
}};

// Peeling takes 1 to 64 passes; dual peeling takes two layers a pass.
constexpr int MaximumPeelPasses = 64;
// The weight functions of McGuire and Bavoil (2013) by their equation numbers in the paper: (7)
// falls with the distance from the eye, (10) with the window depth.
inline constexpr std::array<int, 2> WeightEquations{7, 10};
constexpr int DefaultWeightEquation = 7;
// A per-pixel list holds at most this many fragments unless the word says otherwise; the fragments
// that come after its budget is full are left out, and the history says so.
constexpr int DefaultListBudget = 16;
constexpr int MaximumListBudget = 64;

struct TOitSetup
{
    TOitMethod Method = TOitMethod::Drawn;
    int Number = 0;  // passes for peel and dual-peel, the equation for weighted, the budget for lists
    bool operator==(const TOitSetup&) const = default;

    // Whether the method draws the transparent steps in GL passes of its own.
    bool InPasses() const
    {
        return Method == TOitMethod::Peel || Method == TOitMethod::DualPeel || Method == TOitMethod::Weighted ||
               Method == TOitMethod::Lists;
    }
};

// Reads "peel:4" and the like; on a bad word returns nothing and sets problem to one line in that
// language.
std::optional<TOitSetup> ReadOitWord(const QString& word, TLanguage language, QString& problem);
// The word that gives the set-up back: "peel:4", "weighted:7", "lists:16", "exact".
QString OitWord(const TOitSetup& setup);
// Every word the option takes, for a usage or an error: "drawn, sorted, peel:N, ...".
QString OitWordForms();
