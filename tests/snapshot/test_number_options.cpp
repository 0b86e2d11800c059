// Every number option of both programs reads its numbers alike: the same spellings taken, the same
// refused, a decimal with a point or a comma wherever the number stands alone.
#include "SnapshotOptions.h"
#include "WindowOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>

namespace {

enum class TKind { Whole, Decimal, DecimalInAList };

// An option with the number N in its place, and the other arguments that make it a valid run.
struct TNumberOption
{
    const char* Name;
    TKind Kind;
    QString Base;  // a number the option takes
    std::function<QStringList(const QString& number)> Arguments;
};

bool SnapshotTakes(const QStringList& arguments)
{
    QString error;
    return ParseSnapshotArguments(arguments, error).has_value();
}

bool WindowTakes(const QStringList& arguments)
{
    QString error;
    return ParseWindowArguments(arguments, error).has_value();
}

const QStringList Motion{"--example", "9.3", "--motion", "y"};

const TNumberOption NumberOptions[] = {
    {"--values", TKind::Whole, "1", [](const QString& n) { return QStringList{"--values", n + ",0,0", "p.png"}; }},
    {"--angle", TKind::Whole, "1", [](const QString& n) { return Motion + QStringList{"--angle", n, "p.png"}; }},
    {"--size", TKind::Whole, "100", [](const QString& n) { return QStringList{"--size", n + "x100", "p.png"}; }},
    {"--scale", TKind::Decimal, "1", [](const QString& n) { return QStringList{"--scale", n, "p.png"}; }},
    {"--blend-color", TKind::DecimalInAList, "0", [](const QString& n) { return QStringList{"--blend-color", n + ",0,0,0", "p.png"}; }},
    {"--sheet", TKind::Whole, "1", [](const QString& n) { return Motion + QStringList{"--vary", "angle=0:90:45", "--sheet", n, "p.png"}; }},
    {"--fps", TKind::Whole, "1", [](const QString& n) { return Motion + QStringList{"--vary", "angle=0:90:45", "--fps", n, "--animate", "a.webp"}; }},
    {"--pixel", TKind::Whole, "1", [](const QString& n) { return QStringList{"--pixel", n + ",0"}; }},
    {"--seed", TKind::Whole, "1", [](const QString& n) { return QStringList{"--seed", n, "--lesson", "l"}; }},
    {"--vary value1", TKind::Whole, "1", [](const QString& n) { return QStringList{"--example", "9.2", "--vary", "value1=" + n + ":5:1", "--sheet", "2", "p.png"}; }},
    {"--vary angle", TKind::Whole, "45", [](const QString& n) { return Motion + QStringList{"--vary", "angle=0:90:" + n, "--sheet", "2", "p.png"}; }},
    {"--oit peel", TKind::Whole, "1", [](const QString& n) { return QStringList{"--oit", "peel:" + n, "p.png"}; }},
    {"--oit weighted", TKind::Whole, "7", [](const QString& n) { return QStringList{"--oit", "weighted:" + n, "p.png"}; }},
    {"--oit lists", TKind::Whole, "1", [](const QString& n) { return QStringList{"--oit", "lists:" + n, "p.png"}; }},
    {"--magnify", TKind::Decimal, "1", [](const QString& n) { return QStringList{"--magnify", n, "p.png"}; }},
    {"--zoom (window)", TKind::Decimal, "1", [](const QString& n) { return QStringList{"--zoom", n}; }},
};

struct TSpelling
{
    const char* What;
    std::function<QString(const QString& base)> Spell;
    bool Whole;    // taken by a whole-number option
    bool Decimal;  // taken by a decimal option
    bool InAList;  // taken by a decimal among commas
};

const TSpelling Spellings[] = {
    {"as it is", [](const QString& b) { return b; }, true, true, true},
    {"with a plus", [](const QString& b) { return "+" + b; }, true, true, true},
    {"with a leading zero", [](const QString& b) { return "0" + b; }, true, true, true},
    {"a blank before", [](const QString& b) { return " " + b; }, false, false, false},
    {"a blank after", [](const QString& b) { return b + " "; }, false, false, false},
    {"a fraction after a point", [](const QString& b) { return b + ".5"; }, false, true, true},
    {"a fraction after a comma", [](const QString& b) { return b + ",5"; }, false, true, false},
    {"an exponent", [](const QString& b) { return b + "e0"; }, false, false, false},
    {"hexadecimal", [](const QString&) { return QStringLiteral("0x1"); }, false, false, false},
    {"a digit of another script", [](const QString&) { return QStringLiteral("\u0661"); }, false, false, false},
    {"infinity", [](const QString&) { return QStringLiteral("inf"); }, false, false, false},
    {"empty", [](const QString&) { return QString(); }, false, false, false},
};

} // namespace

TEST(NumberOptions, EveryOptionTakesTheSameSpellings)
{
    for (const TNumberOption& option : NumberOptions) {
        const bool window = QString::fromLatin1(option.Name).contains("window");
        for (const TSpelling& spelling : Spellings) {
            const QString number = spelling.Spell(option.Base);
            const QStringList arguments = option.Arguments(number);
            const bool expected = option.Kind == TKind::Whole     ? spelling.Whole
                                  : option.Kind == TKind::Decimal ? spelling.Decimal
                                                                  : spelling.InAList;
            const bool taken = window ? WindowTakes(arguments) : SnapshotTakes(arguments);
            EXPECT_EQ(taken, expected) << option.Name << ", " << spelling.What << ": \"" << number.toStdString() << "\" in "
                                       << arguments.join(' ').toStdString();
        }
    }
}

// The scale takes a decimal comma as the zoom does, and keeps its value.
TEST(NumberOptions, TheScaleTakesADecimalComma)
{
    QString error;
    const auto comma = ParseSnapshotArguments({"--scale", "1,5", "p.png"}, error);
    ASSERT_TRUE(comma) << error.toStdString();
    EXPECT_EQ(comma->View.Scale, 1.5);
    const auto zoom = ParseWindowArguments({"--zoom", "1,5"}, error);
    ASSERT_TRUE(zoom) << error.toStdString();
    EXPECT_EQ(zoom->Zoom, 1.5);
}

// The program's own German texts write decimals with a comma, also where a number is filled in;
// the English ones with a point. The description's scene texts ("in Schritten von 0.05") stay as
// they are, as do names (SCORM 1.2) and the examples' numbers. Each message says "wie gezeichnet"
// and "as drawn" at most once, and no word twice over.
TEST(GermanTexts, DecimalCommasAndEachPhraseOnce)
{
    QString error;
    ParseSnapshotArguments({"--scale", "9", "p.png"}, error);
    EXPECT_EQ(error.toStdString(), "--scale: \"9\" ist keine Zahl von 0,5 bis 4");
    ParseSnapshotArguments({"--lang", "en", "--scale", "9", "p.png"}, error);
    EXPECT_EQ(error.toStdString(), "--scale: \"9\" is not a number from 0.5 to 4");

    QFile catalogue(QStringLiteral(MORVENTA_TRANSLATIONS_DIR "/morventa_en.ts"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&catalogue);
    QString context;
    int sources = 0;
    const QRegularExpression decimalPoint(QStringLiteral("(?<![\\w.-])\\d+\\.\\d+(?![\\w.])"));
    // "wird wie gezeichnet gezeichnet", "is drawn as drawn": a word said twice over.
    const QRegularExpression repeated(QStringLiteral("\\b(\\w{4,})\\s+\\1\\b"));
    const QRegularExpression echoed(QStringLiteral("\\b(\\w{4,})\\s+as\\s+\\1\\b"));
    const QRegularExpression exampleNumber(QStringLiteral("^9\\.[1-4]$"));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QLatin1String("source")) {
            const QString text = reader.readElementText();
            ++sources;
            EXPECT_LE(text.count(QStringLiteral("wie gezeichnet")), 1) << text.toStdString();
            EXPECT_FALSE(repeated.match(text).hasMatch()) << text.toStdString();
            if (context == QLatin1String("Scene"))
                continue;
            for (auto match = decimalPoint.globalMatch(text); match.hasNext();) {
                const QString number = match.next().captured();
                EXPECT_TRUE(exampleNumber.match(number).hasMatch()) << context.toStdString() << ": " << number.toStdString()
                                                                    << " in " << text.toStdString();
            }
        } else if (reader.name() == QLatin1String("translation")) {
            const QString text = reader.readElementText();
            EXPECT_LE(text.count(QStringLiteral("as drawn")), 1) << text.toStdString();
            EXPECT_FALSE(repeated.match(text).hasMatch()) << text.toStdString();
            EXPECT_FALSE(echoed.match(text).hasMatch()) << text.toStdString();
        }
    }
    EXPECT_GT(sources, 500);
}
