// A choice's word beside its text only where the text does not say it already.
#include "Choices.h"

#include <gtest/gtest.h>

// Checks TextSaysWord against a table in which a hyphenated word counts as said when its parts
// stand in the text as whole words.
TEST(ChoiceWords, ATextSaysAWordWhenItHoldsEachOfItsParts)
{
    struct Case
    {
        const char* Text;
        const char* Word;
        bool Says;
    };
    // "reverse subtract" says "reverse-subtract" by its two parts, while "drawnish" does not say
    // "drawn" and "source alpha" lacks the part "src".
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
    };
    for (const Case& given : cases)
        EXPECT_EQ(TextSaysWord(QString::fromUtf8(given.Text), QString::fromUtf8(given.Word)), given.Says)
            << given.Text << " / " << given.Word;
}
