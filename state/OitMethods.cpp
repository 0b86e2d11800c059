// Reading and writing the words of the transparency methods.
#include "OitMethods.h"

#include "NumberText.h"

#include "Language.h"

#include <algorithm>

QString OitWordForms()
{
    return QStringLiteral("drawn, sorted, peel:N, dual-peel:N (N 1..%1), weighted[:7|:10], lists[:N] (N 1..%2), exact")
        .arg(MaximumPeelPasses)
        .arg(MaximumListBudget);
}

std::optional<TOitSetup> ReadOitWord(const QString& word, TLanguage language, QString& problem)
{
    const auto Said = [language](const char* german) { return TranslatedIn(language, "Errors", german); };
    const qsizetype colon = word.indexOf(':');
    const QString name = colon < 0 ? word : word.left(colon);
    const TChoice* choice = ChoiceByWord(OitChoices, name);
    if (choice == nullptr) {
        problem = Said(QT_TRANSLATE_NOOP("Errors", "unbekannter Wert \"%1\" (%2)")).arg(word, OitWordForms());
        return std::nullopt;
    }
    TOitSetup setup;
    setup.Method = static_cast<TOitMethod>(choice->Code);
    const QString numberText = colon < 0 ? QString() : word.mid(colon + 1);
    const auto read = ReadWholeNumber(numberText);
    const bool ok = read.has_value();
    const auto number = read.value_or(0);
    switch (setup.Method) {
    case TOitMethod::Peel:
    case TOitMethod::DualPeel:
        if (!ok || number < 1 || number > MaximumPeelPasses) {
            problem = Said(QT_TRANSLATE_NOOP("Errors", "\"%1\": %2:N braucht N von 1 bis %3"))
                          .arg(word, name)
                          .arg(MaximumPeelPasses);
            return std::nullopt;
        }
        setup.Number = static_cast<int>(number);
        return setup;
    case TOitMethod::Weighted:
        setup.Number = DefaultWeightEquation;
        if (colon < 0)
            return setup;
        if (!ok || std::find(WeightEquations.begin(), WeightEquations.end(), number) == WeightEquations.end()) {
            problem = Said(QT_TRANSLATE_NOOP("Errors", "\"%1\": weighted nimmt die Gleichung 7 oder 10 des Artikels")).arg(word);
            return std::nullopt;
        }
        setup.Number = static_cast<int>(number);
        return setup;
    case TOitMethod::Lists:
        setup.Number = DefaultListBudget;
        if (colon < 0)
            return setup;
        if (!ok || number < 1 || number > MaximumListBudget) {
            problem = Said(QT_TRANSLATE_NOOP("Errors", "\"%1\": lists:N braucht N von 1 bis %2")).arg(word).arg(MaximumListBudget);
            return std::nullopt;
        }
        setup.Number = static_cast<int>(number);
        return setup;
    default:
        break;
    }
    if (colon >= 0) {
        problem = Said(QT_TRANSLATE_NOOP("Errors", "\"%1\": %2 nimmt keine Zahl")).arg(word, name);
        return std::nullopt;
    }
    return setup;
}

QString OitWord(const TOitSetup& setup)
{
    const QString word = Utf8(ChoiceByCode(OitChoices, static_cast<int>(setup.Method))->Word);
    return setup.InPasses() ? QStringLiteral("%1:%2").arg(word).arg(setup.Number) : word;
}
