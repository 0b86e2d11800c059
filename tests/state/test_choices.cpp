// A choice's word beside its text only where the text does not say it already.
#include "BlendSetup.h"
#include "Choices.h"
#include "OitMethods.h"

#include <gtest/gtest.h>

TEST(ChoiceWords, ATextSaysAWordWhenItHoldsEachOfItsParts)
{
    struct Case
    {
        const char* Text;
        const char* Word;
        bool Says;
    };
    const Case cases[] = {
        {"add", "add", true},
        {"as drawn", "drawn", true},
        {"one", "one", true},
        {"reverse subtract", "reverse-subtract", true},
        {"sorted from back to front", "sorted", true},
        {"Addition", "add", false},
        {"minimum", "min", false},
        {"source alpha", "src-alpha", false},
        {"one minus source alpha", "one-minus-src-alpha", false},
        {"Eins", "one", false},
        {"wie gezeichnet", "drawn", false},
        {"drawnish", "drawn", false},
        {"Example 9.1 (Opaque and transparent triangle)", "9.1", true},
        {"Beispiel 9.1 (Opakes und transparentes Dreieck)", "9.1", true},
        {"Example 9.12", "9.1", false},
        {"Example 19.1", "9.1", false},
        {"Example 9, part 1", "9.1", false},
    };
    for (const Case& given : cases)
        EXPECT_EQ(TextSaysWord(QString::fromUtf8(given.Text), QString::fromUtf8(given.Word)), given.Says)
            << given.Text << " / " << given.Word;
}

// Every choice of every table names its word once, in German and in English, as the lab and the
// lesson show it (text, and the word in brackets where the text lacks it): the lab's lists show
// "Example 9.1 (Opaque and transparent triangle)", not that and "(9.1)" again.
TEST(ChoiceWords, EveryChoiceNamesItsWordOnceInBothLanguages)
{
    const std::span<const TChoice> tables[] = {ExampleChoices,      MotionChoices,        ProjectionChoices,
                                               ViewChoices,         BlendFactorChoices,   BlendEquationChoices,
                                               DepthWriteChoices,   OrderChoices,         SwitchChoices,
                                               OitChoices};
    ASSERT_EQ(TranslatedIn(TLanguage::English, "Choices", ExampleChoices[1].Text.data()).toStdString(),
              "Example 9.1 (Opaque and transparent triangle)")
        << "the English catalogue is read";
    for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
        for (const std::span<const TChoice> table : tables)
            for (const TChoice& choice : table) {
                const QString word = Utf8(choice.Word);
                const QString text = TranslatedIn(language, "Choices", choice.Text.data());
                const QString shown = TextSaysWord(text, word) ? text : QStringLiteral("%1 (%2)").arg(text, word);
                const qsizetype times = shown.count(QRegularExpression(
                    QStringLiteral("(^|[^\\w.])%1($|[^\\w.])").arg(QRegularExpression::escape(word)), QRegularExpression::CaseInsensitiveOption));
                EXPECT_LE(times, 1) << shown.toStdString();
            }
    }
}
