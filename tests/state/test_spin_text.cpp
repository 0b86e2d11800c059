// How a spin edit reads its text and which characters it lets through.
#include "SpinEdit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Tests the two gates of a spin edit: ParseSpinText reads a whole text as a 32-bit integer or
// gives nothing, and IsSpinCharacter judges one character. The character gate is the wider one. It
// lets comma and point through although "1,5" and "1.5" do not parse, so allowed characters alone
// do not make a number.
struct ReadCase
{
    const char16_t* Text;
    std::optional<std::int32_t> Expected;
};

class SpinTextReading : public testing::TestWithParam<ReadCase> {};

TEST_P(SpinTextReading, ReadsIntegersAndNothingElse)
{
    const ReadCase& reading = GetParam();
    EXPECT_EQ(ParseSpinText(QString::fromUtf16(reading.Text)), reading.Expected)
        << "text \"" << QString::fromUtf16(reading.Text).toStdString() << "\"";
}

// The lowest value is written as a subtraction because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinTextReading,
    testing::Values(ReadCase{u"0", 0}, ReadCase{u"17", 17}, ReadCase{u"-3", -3}, ReadCase{u"+5", 5},
                    ReadCase{u"007", 7}, ReadCase{u"2147483647", 2147483647},
                    ReadCase{u"-2147483648", -2147483647 - 1}, ReadCase{u"2147483648", std::nullopt},
                    ReadCase{u"-2147483649", std::nullopt}, ReadCase{u"99999999999999999999", std::nullopt},
                    ReadCase{u"", std::nullopt}, ReadCase{u"-", std::nullopt}, ReadCase{u"+", std::nullopt},
                    ReadCase{u"1,5", std::nullopt}, ReadCase{u"1.5", std::nullopt}, ReadCase{u" 1", std::nullopt},
                    ReadCase{u"1 ", std::nullopt}, ReadCase{u"0x10", std::nullopt}, ReadCase{u"--1", std::nullopt}));

TEST(SpinCharacters, OnlyDigitsSignsAndSeparators)
{
    for (QChar allowed : QStringLiteral("0123456789+-.,"))
        EXPECT_TRUE(IsSpinCharacter(allowed)) << int(allowed.unicode());
    // The Arabic-Indic digit u0663 counts as a digit for QChar::isDigit, so a check built on that
    // would fail here.
    for (QChar refused : QStringLiteral("aZ e\u00fc\u00b2\u0663/*\n\r"))
        EXPECT_FALSE(IsSpinCharacter(refused)) << int(refused.unicode());
}

} // namespace
