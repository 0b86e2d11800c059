// The states that --vary describes: their values, their order and their German labels.
#include "SnapshotOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

// Parses a command line and expands it into its states. A refused command line fails the calling
// test with the parser's message and yields an empty vector, so a test that indexes the result
// first asserts its size.
std::vector<TSnapshotState> StatesOf(const QStringList& arguments)
{
    QString error;
    const auto options = ParseSnapshotArguments(arguments, error);
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns one. The next line therefore handles the refused case itself and does
    // not dereference an empty result.
    EXPECT_TRUE(options) << error.toStdString();
    return options ? SnapshotStates(*options) : std::vector<TSnapshotState>{};
}

// Gathers the labels in the order of the states. Comparing the whole list checks count, order and
// wording at once, and a refused command line shows up as an empty list.
QStringList LabelsOf(const std::vector<TSnapshotState>& states)
{
    QStringList labels;
    for (const TSnapshotState& state : states)
        labels << state.Label;
    return labels;
}

TEST(SnapshotStates, AngleRangeIncludesBothEnds)
{
    // A range is written FROM:TO:STEP. From 0 to 315 in steps of 45 there are 315 / 45 + 1 = 8
    // values, and the one at index 3 is 3 * 45 = 135. The 4 after --sheet does not limit the
    // number of states.
    const auto states = StatesOf({"--motion", "y", "--vary", "angle=0:315:45", "--sheet", "4", "x.png"});
    // Has to stop the test on a mismatch, since front(), back() and the index below are undefined
    // on a vector that is too short.
    ASSERT_EQ(states.size(), 8U);
    EXPECT_EQ(states.front().View.Angle, 0.0F);
    EXPECT_EQ(states.back().View.Angle, 315.0F);
    EXPECT_EQ(states[3].Label, QStringLiteral("Winkel 135\u00b0"));
}

TEST(SnapshotStates, DownwardRangeStopsAtTheLastValueWithinIt)
{
    // Counting down from 20 by 10 gives 20, 10 and 0. The next value, -10, would pass the end of
    // -5, so the range stops at 0; the end is not added as a state of its own when the steps do
    // not hit it.
    const auto states = StatesOf({"--vary", "value1=20:-5:-10", "--frames", "f"});
    EXPECT_EQ(LabelsOf(states), (QStringList{"Value1 = 20", "Value1 = 10", "Value1 = 0"}));
    EXPECT_EQ(states.back().View.Value1, 0);
    EXPECT_EQ(states.back().View.Value2, 0) << "the other values stay";
}

TEST(SnapshotStates, ListsTakeTheControlsTexts)
{
    // A comma separates the values of a list, which is why the parts of one view's word are joined
    // by dashes. Without --lang the labels come out in German, while the words on the command line
    // stay English.
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "view=front,front-top,front-right-top", "--sheet", "3", "x.png"})),
              (QStringList{"Blick von vorn", "Blick von vorn, oben", "Blick von vorn, rechts, oben"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "projection=perspective,parallel", "--sheet", "2", "x.png"})),
              (QStringList{"Perspektivprojektion", "Parallelprojektion"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "motion=x,all", "--sheet", "2", "x.png"})),
              (QStringList{"Bewegung, x-Achse", "Bewegung, alle Achsen"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "example=none,9.4", "--sheet", "2", "x.png"})),
              (QStringList{"kein Beispiel", "Beispiel 9.4"}));
}

// The blend set-up's parts vary like the others; each cell is labelled with its words, and each
// state carries its set-up, the options' other parts kept.
TEST(SnapshotStates, TheBlendSetupsPartsVaryWithTheirWords)
{
    // A pair of factors already contains a comma, so the values of --vary blend are separated by
    // semicolons: this argument holds three pairs and makes three states. The equation is given as
    // a plain option to show that varying the factors leaves it alone.
    const auto pairs = StatesOf({"--equation", "max", "--vary", "blend=one,one;src-alpha,one-minus-src-alpha;zero,src-color",
                                 "--sheet", "3", "x.png"});
    EXPECT_EQ(LabelsOf(pairs), (QStringList{"blend one,one", "blend src-alpha,one-minus-src-alpha", "blend zero,src-color"}));
    ASSERT_EQ(pairs.size(), 3U);
    // The third pair, zero,src-color, is read as source factor first, destination factor second.
    EXPECT_EQ(pairs[2].View.Blend.Colour, (TBlendFactors{GL_ZERO, GL_SRC_COLOR}));
    EXPECT_EQ(pairs[2].View.Blend.Equation, GL_MAX) << "the other parts stay";
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "equation=add,reverse-subtract,min", "--sheet", "3", "x.png"})),
              (QStringList{"equation add", "equation reverse-subtract", "equation min"}));
    // Switching premultiplied on does two things that must stay together: it sets the flag and it
    // chooses the factors. The source colour already contains its alpha, so it is taken with
    // GL_ONE and not multiplied by alpha a second time.
    const auto multiplied = StatesOf({"--vary", "premultiplied=off,on", "--sheet", "2", "x.png"});
    EXPECT_EQ(LabelsOf(multiplied), (QStringList{"premultiplied off", "premultiplied on"}));
    ASSERT_EQ(multiplied.size(), 2U);
    EXPECT_EQ(multiplied[1].View.Blend.Colour, (TBlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(multiplied[1].View.Blend.Premultiplied);
    EXPECT_FALSE(multiplied[0].View.Blend.Premultiplied);
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "depth-write=on,off", "--sheet", "2", "x.png"})),
              (QStringList{"depth-write on", "depth-write off"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "order=drawn,sorted", "--sheet", "2", "x.png"})),
              (QStringList{"order drawn", "order sorted"}));
    const auto linear = StatesOf({"--vary", "srgb=off,on", "--sheet", "2", "x.png"});
    EXPECT_EQ(LabelsOf(linear), (QStringList{"srgb off", "srgb on"}));
    ASSERT_EQ(linear.size(), 2U);
    EXPECT_TRUE(linear[1].View.Blend.Srgb);
    // Two of them make a grid, the first across.
    const auto grid = StatesOf({"--vary", "order=drawn,sorted", "--vary", "depth-write=on,off", "--sheet", "0", "x.png"});
    // Two values across and two down are stored row by row, so the index is row * 2 + column.
    // Index 1 is the second column of the first row, index 2 the first column of the second row,
    // and index 3 has the second value of both variations.
    ASSERT_EQ(grid.size(), 4U);
    EXPECT_EQ(grid[1].ColumnHeading, QStringLiteral("order sorted"));
    EXPECT_EQ(grid[2].RowHeading, QStringLiteral("depth-write off"));
    EXPECT_TRUE(grid[3].View.Blend.Sorted);
    EXPECT_FALSE(grid[3].View.Blend.DepthWrite);
}

// Every option of the set-up read into it; a bad word is one line naming the accepted ones.
TEST(SnapshotArguments, TheBlendOptionsSetTheirParts)
{
    QString error;
    // Sets the colour's and the alpha's parts to different values, so that a mix-up of the two
    // would show. In --equation subtract,min the first word belongs to the colour and the second
    // to the alpha.
    const auto options = ParseSnapshotArguments({"--blend", "constant-color,one-minus-dst-color", "--blend-alpha",
                                                 "src-alpha-saturate,dst-alpha", "--equation", "subtract,min",
                                                 "--blend-color", "0.25,0.5,1,0", "--depth-write", "off", "--order",
                                                 "sorted", "--srgb", "x.png"},
                                                error);
    ASSERT_TRUE(options) << error.toStdString();
    const TBlendSetup& blend = options->View.Blend;
    EXPECT_EQ(blend.Colour, (TBlendFactors{GL_CONSTANT_COLOR, GL_ONE_MINUS_DST_COLOR}));
    // The alpha's factors are asked for through AlphaFactors() because they may not have been
    // given: without --blend-alpha it answers with the colour's factors, as the second half of
    // this test checks.
    EXPECT_EQ(blend.AlphaFactors(), (TBlendFactors{GL_SRC_ALPHA_SATURATE, GL_DST_ALPHA}));
    EXPECT_EQ(blend.Equation, GL_FUNC_SUBTRACT);
    EXPECT_EQ(blend.EquationAlpha, GL_MIN);
    // Exact comparison is right here: 0.25, 0.5, 1 and 0 have exact binary representations, so
    // parsing them leaves no rounding error.
    EXPECT_EQ(blend.Constant, (std::array<float, 4>{0.25F, 0.5F, 1.0F, 0.0F}));
    EXPECT_FALSE(blend.DepthWrite);
    EXPECT_TRUE(blend.Sorted);
    EXPECT_TRUE(blend.Srgb);
    EXPECT_FALSE(blend.Premultiplied);
    // Left out, alpha takes the colour's factors and equation.
    const auto colourOnly = ParseSnapshotArguments({"--blend", "one,one", "--equation", "max", "x.png"}, error);
    ASSERT_TRUE(colourOnly) << error.toStdString();
    EXPECT_EQ(colourOnly->View.Blend.AlphaFactors(), (TBlendFactors{GL_ONE, GL_ONE}));
    EXPECT_EQ(colourOnly->View.Blend.EquationAlpha, GL_MAX);

    // One command line that must be refused, without its output name, and a piece of the message
    // that shows it was refused for the intended reason.
    struct Refused
    {
        QStringList Arguments;
        const char* Named;
    };
    // The rows cover unknown words, too few and too many parts, a value out of range, options that
    // exclude one another and an option given twice. --premultiplied chooses the factors itself,
    // so it clashes with --blend even when one of the two comes from a --vary. One bad value
    // refuses a whole list: in one,one;one the second pair lacks its destination factor.
    const Refused refused[] = {
        {{"--blend", "src,one"}, "src-alpha-saturate"},
        {{"--blend", "one"}, "SRC,DST"},
        {{"--blend-alpha", "one,one,one"}, "SRC,DST"},
        {{"--equation", "mul"}, "reverse-subtract"},
        {{"--equation", "add,max,min"}, "EQ,EQ_ALPHA"},
        {{"--blend-color", "0,0,0,2"}, "from 0 to 1"},
        {{"--blend-color", "0,0,0"}, "R,G,B,A"},
        {{"--depth-write", "no"}, "on, off"},
        {{"--order", "random"}, "drawn, sorted"},
        {{"--premultiplied", "--blend", "one,one"}, "leave out --blend"},
        {{"--premultiplied", "--vary", "blend=one,one;zero,one", "--sheet", "2"}, "leave out --blend"},
        {{"--blend", "one,one", "--vary", "premultiplied=off,on", "--sheet", "2"}, "leave out --blend"},
        {{"--vary", "blend=one,one;one", "--sheet", "2"}, "SRC,DST"},
        {{"--vary", "srgb=off,maybe", "--sheet", "2"}, "off, on"},
        {{"--srgb", "--srgb"}, "given twice"},
    };
    for (const Refused& given : refused) {
        // The same string serves all rows. Cleared here, it cannot satisfy the check below with
        // the message of the row before.
        error.clear();
        // The wording checked is the English catalogue's.
        EXPECT_FALSE(ParseSnapshotArguments(QStringList{"--lang", "en"} + given.Arguments << "x.png", error))
            << given.Arguments.join(' ').toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(given.Named))) << error.toStdString();
        EXPECT_FALSE(error.contains('\n')) << "one line";
    }
}

// A lesson takes its own few options; the rest are refused with one line naming them.
TEST(SnapshotArguments, ALessonTakesOnlyItsOwnOptions)
{
    QString error;
    // A lesson is accepted without the name of a picture, because its directory is the output.
    const auto lesson = ParseSnapshotArguments({"--lesson", "out", "--lang", "en", "--size", "400x300", "--scale", "2",
                                                "--seed", "9"},
                                               error);
    ASSERT_TRUE(lesson) << error.toStdString();
    EXPECT_EQ(lesson->Run.LessonDirectory, "out");
    EXPECT_EQ(lesson->Run.Seed, 9);
    // The size counts before scaling: 400x300 at scale 2 makes 800x600 pixels.
    EXPECT_EQ(lesson->View.PixelSize(), QSize(800, 600));
    // The ending is accepted in capitals too, and the name is kept as it was typed.
    const auto scorm = ParseSnapshotArguments({"--scorm", "lesson.ZIP"}, error);
    ASSERT_TRUE(scorm) << error.toStdString();
    EXPECT_EQ(scorm->Run.ScormFile, "lesson.ZIP");
    EXPECT_EQ(scorm->Run.Seed, 1) << "the default seed";

    struct Refused
    {
        QStringList Arguments;
        const char* Named;
    };
    // Rows with an option that does not fit expect the message to begin with that option, so the
    // user sees which word to remove. The seed belongs to lessons and is refused beside a picture
    // or a pixel query. It starts at 0, so -1 is refused just as x is.
    const Refused refused[] = {
        {{"--lesson", "out", "--example", "9.1"}, "--example: a lesson chooses its own views; it takes only --size"},
        {{"--scorm", "out.zip", "--vary", "step"}, "--vary: a lesson chooses its own views"},
        {{"--lesson", "out", "--pixel", "1,1"}, "--pixel: a lesson"},
        {{"--lesson", "out", "--scorm", "out.zip"}, "give one"},
        {{"--lesson", "out", "picture.png"}, "picture.png: a lesson writes no picture"},
        {{"--scorm", "lesson.html"}, "is no .zip file"},
        {{"--seed", "3", "picture.png"}, "--seed: only with --lesson DIR or --scorm FILE.zip"},
        {{"--seed", "3", "--pixel", "1,1"}, "--seed: only with --lesson"},
        {{"--lesson", "out", "--seed", "-1"}, "whole number from 0"},
        {{"--lesson", "out", "--seed", "x"}, "whole number from 0"},
        {{"--lesson", ""}, "needs a directory"},
    };
    for (const Refused& given : refused) {
        error.clear();
        // No output name is appended here, unlike in the test of the blend options: a picture's
        // name is itself a reason to refuse a lesson, and would hide the reason the row is about.
        EXPECT_FALSE(ParseSnapshotArguments(QStringList{"--lang", "en"} + given.Arguments, error))
            << given.Arguments.join(' ').toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(given.Named))) << error.toStdString();
        EXPECT_FALSE(error.contains('\n')) << "one line";
    }
}

// The usage lists every option of the table and every word of the set-up's tables.
TEST(SnapshotArguments, TheUsageListsEveryWord)
{
    const QString usage = SnapshotUsage(TLanguage::German);
    // The space after a name matters: "--blend" without it would also be found at the start of
    // --blend-alpha and --blend-color, and the check would pass with --blend absent from the
    // usage.
    for (const char* option : {"--blend ", "--blend-alpha ", "--equation ", "--blend-color ", "--premultiplied ",
                               "--depth-write on|off", "--order drawn|sorted", "--srgb ", "--vary blend="})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    // A word counts only when a space or comma stands before it and a comma or line end after it.
    // So src-alpha is not found inside one-minus-src-alpha or src-alpha-saturate, and one is not
    // found inside one-minus-src-alpha. A new factor or equation in the tables is checked without
    // a change here.
    for (const QString& word : Words(BlendFactorChoices) + Words(BlendEquationChoices))
        EXPECT_TRUE(usage.contains(QRegularExpression(QStringLiteral("[ ,]%1[,\n]").arg(QRegularExpression::escape(word)))))
            << word.toStdString();
}

// Both manual pages list every word of the set-up's factors and equations, and the tool's page
// every option of its table and the words of the switches.
TEST(SnapshotArguments, TheManualPagesListEveryWord)
{
    for (const char* page : {"morventa-snapshot.1", "morventa.1"}) {
        // The directory macro is joined to "/" by the compiler, so it must be defined as a string
        // literal.
        QFile file(QStringLiteral(MORVENTA_DATA_DIR "/") + QLatin1String(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        // roff writes a dash as \-.
        const QString text = QString::fromUtf8(file.readAll()).replace(QLatin1String("\\-"), QLatin1String("-"));
        // A dash counts as a word boundary, so \b alone would accept src-alpha at the start of
        // src-alpha-saturate. The look-ahead rejects a match that a dash follows.
        for (const QString& word : Words(BlendFactorChoices) + Words(BlendEquationChoices))
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b(?!-)").arg(QRegularExpression::escape(word)))))
                << page << " lacks " << word.toStdString();
        // The program's own page is checked for the words alone; the options below belong to the
        // command-line tool.
        if (QLatin1String(page) != QLatin1String("morventa-snapshot.1"))
            continue;
        // The dashes in these names are found because the text had its roff escapes replaced
        // above. The words in brackets are compared as whole groups, so their order and the comma
        // between them count too.
        for (const char* option : {"--blend ", "--blend-alpha ", "--equation ", "--blend-color ", "--premultiplied",
                                   "--depth-write ", "--order ", "--srgb", "blend=", "(off, on)", "(on, off)",
                                   "(drawn, sorted)"})
            EXPECT_TRUE(text.contains(QLatin1String(option))) << page << " lacks " << option;
    }
}

// The fuzzer's dictionary holds every option of the table, every name --vary takes and every word
// of the choices, so that a new one cannot be left out of the random command lines.
TEST(SnapshotArguments, TheFuzzDictionaryListsEveryWord)
{
    QFile file(QStringLiteral(MORVENTA_FUZZ_DIR "/snapshot_options.dict"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Entries are compared as whole lines, quotes included. A dictionary line that carries
    // anything besides the quoted word, such as a name in front or a trailing space, does not
    // count as that word's entry.
    const QStringList entries = QString::fromUtf8(file.readAll()).split('\n');
    QStringList words;
    // Each option's line of the usage begins with its name.
    const QRegularExpression optionLine(QStringLiteral("^  (--?[a-z-]+)"), QRegularExpression::MultilineOption);
    // Takes the option's name that follows the two spaces at the start of a line and stops at the
    // first character that is neither a small letter nor a dash. An option added to the usage is
    // thereby demanded of the dictionary as well.
    for (auto match = optionLine.globalMatch(SnapshotUsage(TLanguage::German)); match.hasNext();)
        words << match.next().captured(1);
    // Guards against a silent pass: if the layout of the usage changed and the pattern found
    // nothing, the check at the end would have no options to look for.
    EXPECT_TRUE(words.contains(QStringLiteral("--vary")) && words.contains(QStringLiteral("--lesson")));
    words << QStringLiteral("-h");
    // The error for an unknown --vary lists the names it takes.
    QString error;
    // Provokes the error on purpose, in English because the text searched for next is the English
    // wording.
    EXPECT_FALSE(ParseSnapshotArguments({"--lang", "en", "--vary", "unknown", "x.png"}, error));
    const qsizetype names = error.indexOf(QLatin1String("NAME one of "));
    // Must stop the test when the text is not found: the index would be -1, and the names would be
    // cut from the wrong place.
    ASSERT_GE(names, 0) << error.toStdString();
    // 12 is the length of "NAME one of ". Everything after it is read as the list, so the names
    // have to end the message. Each goes in twice, as angle and as angle=, because the fuzzer can
    // use the bare name and the start of a variation.
    for (const QString& name : error.mid(names + 12).split(QStringLiteral(", ")))
        words << name << name + '=';
    words << QStringLiteral("step") << QStringLiteral("auto") << LanguageWords().split(QStringLiteral(", "));
    for (const QString& word : Words(ExampleChoices) + Words(MotionChoices) + Words(ProjectionChoices) +
                                   Words(ViewChoices) + Words(BlendFactorChoices) + Words(BlendEquationChoices) +
                                   Words(DepthWriteChoices) + Words(OrderChoices) + Words(SwitchChoices))
        words << word;
    // An EXPECT, so that one run reports all the words the dictionary lacks.
    for (const QString& word : words)
        EXPECT_TRUE(entries.contains('"' + word + '"')) << "the dictionary lacks " << word.toStdString();
}

// The label names the alpha wherever the example draws with the value as one: Value × 0,05,
// clamped to 0..1 as GL clamps it, with a decimal comma.
struct AlphaLabelCase
{
    // The word for --example; none stands for drawing no example.
    const char* Example;
    const char* Vary;
    QStringList Expected;
};

// Adds no state of its own; each row of the table below runs as a separate test with a fresh
// object.
class AlphaLabels : public testing::TestWithParam<AlphaLabelCase> {};

TEST_P(AlphaLabels, SayTheAlphaWhereTheValueIsOne)
{
    const AlphaLabelCase& given = GetParam();
    EXPECT_EQ(LabelsOf(StatesOf({"--example", given.Example, "--vary", given.Vary, "--frames", "f"})), given.Expected)
        << given.Example << " " << given.Vary;
}

// Traced by hand: 7 * 0.05 = 0.35; -5 * 0.05 = -0.25, clamped to 0,00; 30 * 0.05 = 1.5, clamped to
// 1,00. The range -5:30:35 is chosen so that one step leads from below the lower limit to above
// the upper one. Rows whose example does not use the value as an alpha expect the bare value.
INSTANTIATE_TEST_SUITE_P(
    Table, AlphaLabels,
    testing::Values(
        AlphaLabelCase{"9.3", "value1=0:20:5",
                       {"Value1 = 0 (Alpha 0,00)", "Value1 = 5 (Alpha 0,25)", "Value1 = 10 (Alpha 0,50)",
                        "Value1 = 15 (Alpha 0,75)", "Value1 = 20 (Alpha 1,00)"}},
        AlphaLabelCase{"9.4", "value1=7:7:1", {"Value1 = 7 (Alpha 0,35)"}},
        AlphaLabelCase{"9.2", "value2=1:1:1", {"Value2 = 1 (Alpha 0,05)"}},
        AlphaLabelCase{"9.2", "value3=-5:30:35", {"Value3 = -5 (Alpha 0,00)", "Value3 = 30 (Alpha 1,00)"}},
        // 9.1 takes only Value1's parity, 9.3 and 9.4 no Value2, and no example none.
        AlphaLabelCase{"9.1", "value1=4:5:1", {"Value1 = 4", "Value1 = 5"}},
        AlphaLabelCase{"9.3", "value2=5:5:1", {"Value2 = 5"}},
        AlphaLabelCase{"none", "value1=5:5:1", {"Value1 = 5"}}));

// A step's label gives the alpha that GL uses, clamped to 0..1 as value labels do, whatever the
// example gave GL; a cube's face is a step with its number in drawing order and named where the
// viewer sees it.
TEST(SnapshotStates, StepLabelsClampTheAlphaAndNameTheFaces)
{
    QString error;
    // Not const, because the steps are filled in by hand below: the states of --vary step come
    // from Run.FrameSteps. The alphas there are unclamped, 30 * 0.05 = 1.5 and -5 * 0.05 = -0.25,
    // so the clamping has to happen when the labels are made.
    auto options = ParseSnapshotArguments({"--example", "9.2", "--values", "30,-5,10", "--vary", "step", "--frames", "f"}, error);
    ASSERT_TRUE(options) << error.toStdString();
    // As 9.2 announces its steps for Value1 to Value3 = 30, -5 and 10, and as a cube's faces follow.
    options->Run.FrameSteps = {{TDrawStep::Title, 1.0F, false},       {TDrawStep::RedTriangle, 1.5F, true},
                               {TDrawStep::GreenTriangle, -0.25F, true}, {TDrawStep::BlueTriangle, 0.5F, true},
                               {TDrawStep::Cube, 0.5F, true, 6, TFaceDirection::Top},         {TDrawStep::Sphere, 1.0F, false}};
    // Two numbers appear in the cube's label: 5 is the step's place in the frame, 6 the face's
    // number. The alpha is named where the step's flag is true; the title and the sphere have it
    // false and show none.
    EXPECT_EQ(LabelsOf(SnapshotStates(*options)),
              (QStringList{"1. Titel", "2. rotes Dreieck (Alpha 1,00)", "3. gr\u00fcnes Dreieck (Alpha 0,00)",
                           "4. blaues Dreieck (Alpha 0,50)", "5. W\u00fcrfel, Fl\u00e4che 6 (oben) (Alpha 0,50)", "6. Kugel"}));
}

// Two --vary make a grid in reading order: the first runs across, the second down, and the cells
// carry the headings of their column and row instead of a label.
TEST(SnapshotStates, TwoVariationsMakeAGridInReadingOrder)
{
    const auto states = StatesOf({"--example", "9.2", "--vary", "value1=0:20:10", "--vary", "view=front,front-top",
                                  "--sheet", "0", "x.png"});
    ASSERT_EQ(states.size(), 6U);
    // Three values across and two views down: the index is row * 3 + column, so the values repeat
    // from index 3 on while the view changes there.
    const int values[] = {0, 10, 20, 0, 10, 20};
    const char* views[] = {"front", "front", "front", "front-top", "front-top", "front-top"};
    for (std::size_t index = 0; index < states.size(); ++index) {
        EXPECT_EQ(states[index].View.Value1, values[index]) << index;
        EXPECT_EQ(states[index].View.View, views[index]) << index;
        EXPECT_TRUE(states[index].Label.isEmpty()) << index;
    }
    // Indexes 1 and 4 are the same column in different rows and must carry the same heading.
    // Indexes 2 and 3 below are the end of the first row and the start of the second, where the
    // row heading changes.
    EXPECT_EQ(states[1].ColumnHeading, QStringLiteral("Value1 = 10 (Alpha 0,50)"));
    EXPECT_EQ(states[4].ColumnHeading, QStringLiteral("Value1 = 10 (Alpha 0,50)"));
    EXPECT_EQ(states[2].RowHeading, QStringLiteral("Blick von vorn"));
    EXPECT_EQ(states[3].RowHeading, QStringLiteral("Blick von vorn, oben"));
}

TEST(SnapshotStates, TheOtherOptionsStayInEveryState)
{
    const auto states =
        StatesOf({"--example", "9.2", "--values", "1,2,3", "--view", "front-top", "--vary", "value3=0:20:20", "--sheet",
                  "2", "x.png"});
    ASSERT_EQ(states.size(), 2U);
    for (const TSnapshotState& state : states) {
        EXPECT_EQ(state.View.Example, "9.2");
        EXPECT_EQ(state.View.Value1, 1);
        EXPECT_EQ(state.View.View, "front-top");
    }
    EXPECT_EQ(states[1].View.Value3, 20);
}

TEST(SnapshotStates, WithoutVaryOneStateWithoutLabel)
{
    // A plain snapshot takes the same path as a variation and comes out as a list of one state.
    const auto states = StatesOf({"--motion", "y", "--angle", "30", "x.png"});
    ASSERT_EQ(states.size(), 1U);
    EXPECT_EQ(states.front().View.Angle, 30.0F);
    EXPECT_TRUE(states.front().Label.isEmpty());
}

TEST(SnapshotStates, AtMost360)
{
    // From 0 to 359 in steps of 1 there are 360 states, the most allowed. Ending at 360 makes 361,
    // and the parser already refuses that, before any states are built.
    EXPECT_EQ(StatesOf({"--motion", "y", "--vary", "angle=0:359:1", "--frames", "f"}).size(), 360U);
    QString error;
    EXPECT_FALSE(ParseSnapshotArguments({"--motion", "y", "--vary", "angle=0:360:1", "--frames", "f"}, error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("h\u00f6chstens 360"))) << error.toStdString();
}

// Angles up to 2^24 are whole floats: the drawn angle and its label agree, state by state.
TEST(SnapshotStates, LargeAnglesAreDrawnAsLabelled)
{
    // A float holds whole numbers exactly up to 2^24 = 16777216. The range ends right there and
    // makes (16777216 - 16777210) / 2 + 1 = 4 states. If the angle were rounded, the cast below
    // would differ from the stated number.
    const auto states = StatesOf({"--motion", "y", "--vary", "angle=16777210:16777216:2", "--frames", "f"});
    ASSERT_EQ(states.size(), 4U);
    for (std::size_t index = 0; index < states.size(); ++index) {
        const long long stated = 16777210 + 2 * static_cast<long long>(index);
        EXPECT_EQ(static_cast<long long>(states[index].View.Angle), stated);
        EXPECT_EQ(states[index].Label, QStringLiteral("Winkel %1\u00b0").arg(stated));
    }
}

TEST(SnapshotArguments, HelpAndVersionByTheirShortAndLongNames)
{
    QString error;
    // Help is accepted without an output name, although a picture otherwise needs one.
    for (const char* help : {"-h", "--help"}) {
        const auto options = ParseSnapshotArguments({help}, error);
        ASSERT_TRUE(options) << help << ": " << error.toStdString();
        EXPECT_TRUE(options->Run.Help) << help;
        EXPECT_TRUE(options->Run.Output.isEmpty()) << help << " is no file name";
    }
    const auto version = ParseSnapshotArguments({"--version"}, error);
    ASSERT_TRUE(version) << error.toStdString();
    EXPECT_TRUE(version->Run.Version);
    // A lone dash is the one dash word that is a file name: standard output.
    const auto dash = ParseSnapshotArguments({"-"}, error);
    ASSERT_TRUE(dash) << error.toStdString();
    EXPECT_EQ(dash->Run.Output, "-");
}

// Every part that a --vary sets beside an option that sets parts too: the option's other parts are
// kept in every state, and an option that gives nothing but the varied part is refused in one line
// (it would be lost without a word). Each row: the options, the --vary, and what every state keeps,
// or the words of the refusal.
TEST(SnapshotArguments, AVariedPartKeepsTheOtherGivenPartsOrIsRefused)
{
    // A row is of one of two kinds: with Kept, the command line must be accepted and Kept is run
    // on the view of each state; with Kept null, it must be refused and Refusal is part of the
    // message.
    struct Case
    {
        const char* Name;
        QStringList Options;
        QString Vary;
        std::function<void(const TSnapshotView&)> Kept;  // null: refused
        const char* Refusal = nullptr;
    };
    // Builds a row of the refused kind, so that the null Kept and the refusal's words are set
    // together.
    const auto refused = [](const char* name, QStringList options, QString vary, const char* refusal) {
        return Case{name, std::move(options), std::move(vary), nullptr, refusal};
    };
    // The dividing line is whether the option gives more than the varied part. With --vary
    // equation, --equation add,max still contributes max for the alpha and is accepted; --equation
    // add would contribute nothing and is refused. Likewise --values 0,7,9 with --vary value1
    // loses its 0 but keeps 7 and 9.
    const Case cases[] = {
        {"the alpha's equation of --equation", {"--equation", "add,max"}, "equation=subtract,min",
         [](const TSnapshotView& view) { EXPECT_EQ(view.Blend.EquationAlpha, GL_MAX); }},
        refused("--equation with the colour's alone", {"--equation", "add"}, "equation=subtract,min",
                "--vary equation sets what --equation gives"),
        {"the alpha factors of --blend-alpha under --vary blend", {"--blend-alpha", "zero,one"}, "blend=one,one;zero,one",
         [](const TSnapshotView& view) { EXPECT_EQ(view.Blend.AlphaFactors(), (TBlendFactors{GL_ZERO, GL_ONE})); }},
        {"the alpha factors of --blend-alpha under --vary premultiplied", {"--blend-alpha", "zero,one"},
         "premultiplied=off,on",
         [](const TSnapshotView& view) { EXPECT_EQ(view.Blend.AlphaFactors(), (TBlendFactors{GL_ZERO, GL_ONE})); }},
        {"the equations under --vary blend", {"--equation", "max,min"}, "blend=one,one;zero,one",
         [](const TSnapshotView& view) {
             EXPECT_EQ(view.Blend.Equation, GL_MAX);
             EXPECT_EQ(view.Blend.EquationAlpha, GL_MIN);
         }},
        {"the blend colour under --vary equation", {"--blend-color", "0.25,0.5,1,0.75"}, "equation=add,max",
         [](const TSnapshotView& view) { EXPECT_EQ(view.Blend.Constant, (std::array<float, 4>{0.25F, 0.5F, 1.0F, 0.75F})); }},
        {"the factors under --vary equation", {"--blend", "one,one", "--blend-alpha", "zero,one"}, "equation=add,max",
         [](const TSnapshotView& view) {
             EXPECT_EQ(view.Blend.Colour, (TBlendFactors{GL_ONE, GL_ONE}));
             EXPECT_EQ(view.Blend.AlphaFactors(), (TBlendFactors{GL_ZERO, GL_ONE}));
         }},
        {"the other two of --values", {"--example", "9.2", "--values", "0,7,9"}, "value1=0:20:10",
         [](const TSnapshotView& view) {
             EXPECT_EQ(view.Value2, 7);
             EXPECT_EQ(view.Value3, 9);
         }},
        {"the set-up under --vary order", {"--depth-write", "off", "--srgb", "--equation", "max"}, "order=drawn,sorted",
         [](const TSnapshotView& view) {
             EXPECT_FALSE(view.Blend.DepthWrite);
             EXPECT_TRUE(view.Blend.Srgb);
             EXPECT_EQ(view.Blend.Equation, GL_MAX);
         }},
        refused("--blend", {"--blend", "one,one"}, "blend=zero,one;one,zero", "--vary blend sets what --blend gives"),
        refused("--premultiplied", {"--premultiplied"}, "premultiplied=off,on", "--vary premultiplied sets what --premultiplied gives"),
        refused("--depth-write", {"--depth-write", "off"}, "depth-write=on,off", "--vary depth-write sets what --depth-write gives"),
        refused("--order", {"--order", "sorted"}, "order=drawn,sorted", "--vary order sets what --order gives"),
        refused("--srgb", {"--srgb"}, "srgb=off,on", "--vary srgb sets what --srgb gives"),
        refused("--angle", {"--motion", "y", "--angle", "30"}, "angle=0:90:45", "--vary angle sets what --angle gives"),
        refused("--example", {"--example", "9.3"}, "example=9.1,9.2", "--vary example sets what --example gives"),
        refused("--motion", {"--motion", "x"}, "motion=y,z", "--vary motion sets what --motion gives"),
        refused("--projection", {"--projection", "parallel"}, "projection=perspective,parallel",
                "--vary projection sets what --projection gives"),
        refused("--view", {"--view", "front-top"}, "view=front,front-right", "--vary view sets what --view gives"),
    };
    for (const Case& row : cases) {
        QString error;
        const auto options =
            ParseSnapshotArguments(QStringList{"--lang", "en"} + row.Options << "--vary" << row.Vary << "--sheet" << "2" << "x.png",
                                   error);
        // Has to come first: calling an empty std::function throws, and a refused command line has
        // no states to look at.
        if (row.Kept == nullptr) {
            EXPECT_FALSE(options) << row.Name;
            EXPECT_TRUE(error.contains(QString::fromUtf8(row.Refusal))) << row.Name << ": " << error.toStdString();
            EXPECT_FALSE(error.contains('\n')) << row.Name << ": one line";
            continue;
        }
        ASSERT_TRUE(options) << row.Name << ": " << error.toStdString();
        const auto states = SnapshotStates(*options);
        // Without this, a list with no states would pass the loop below unchecked.
        ASSERT_GE(states.size(), 2U) << row.Name;
        for (const TSnapshotState& state : states) {
            // A failure inside Kept is reported at the lambda's line; the trace adds which row and
            // which state it came from.
            SCOPED_TRACE(std::string(row.Name) + ", state " + state.Label.toStdString());
            row.Kept(state.View);
        }
    }
    // Without --equation the alpha follows the varied colour equation, as it follows --equation EQ.
    const auto following = StatesOf({"--vary", "equation=subtract,min", "--sheet", "2", "x.png"});
    ASSERT_EQ(following.size(), 2U);
    EXPECT_EQ(following[1].View.Blend.EquationAlpha, GL_MIN);
    // A kept alpha equation is named in the label.
    EXPECT_EQ(LabelsOf(StatesOf({"--equation", "add,max", "--vary", "equation=subtract,max", "--sheet", "2", "x.png"})),
              (QStringList{"equation subtract,max", "equation max"}));
}

// The rules for options given together, and for words --vary takes, in the order the tool applies
// them: where a command line breaks two of them, the line names the first. Each row: the arguments
// after --lang en, and the whole English line.
TEST(SnapshotArguments, OptionsTogetherAreRefusedByTheFirstRuleTheyBreak)
{
    const struct
    {
        QStringList Arguments;
        QString Line;
    } cases[] = {
        // Both parts varied in a grid set the colour's factors as much as the options do.
        {{"--vary", "premultiplied=off,on", "--vary", "blend=one,one;zero,one", "--sheet", "0", "x.png"},
         "--premultiplied sets the colour factors to one,one-minus-src-alpha; leave out --blend"},
        // Two overruled options: the angle is named first, whatever the order of the --vary.
        {{"--motion", "y", "--view", "front-top", "--angle", "30", "--vary", "view=front,front-right", "--vary",
          "angle=0:90:45", "--sheet", "0", "x.png"},
         "--vary angle sets what --angle gives, which would be lost; give one of them"},
        {{"--equation", "max", "--vary", "equation=add,min", "--sheet", "2", "x.png"},
         "--vary equation sets what --equation gives, which would be lost; give one of them, or the alpha's own as "
         "--equation EQ,EQ_ALPHA"},
        // An overruled option before the clash of premultiplied colours with factors.
        {{"--premultiplied", "--blend", "one,one", "--vary", "premultiplied=off,on", "--sheet", "2", "x.png"},
         "--vary premultiplied sets what --premultiplied gives, which would be lost; give one of them"},
        // The run's kind before an angle without motion, and that before an overruled angle.
        {{"--angle", "30", "--json", "x.png"}, "--json: only with --pixel X,Y, which prints a pixel's history"},
        {{"--angle", "30", "--vary", "angle=0:90:45", "--sheet", "2", "x.png"},
         "--angle: with --motion none the scene is not turned; give --motion"},
        // A frame rate without an animation before a missing output.
        {{"--fps", "5"}, "--fps: a frame rate is an animation's; give --animate FILE"},
        {{"--vary", "value1=0:1:1", "--sheet", "2", "--frames", "f"},
         "--sheet: the sheet goes to OUTPUT.png, not to --animate or --frames"},
        {{"--lesson", "out", "--size", "4000x100", "--scale", "2.5"},
         "--size and --scale: the picture would be 10000x250 pixels; each side must be from 1 to 8192"},
        // A switch takes no value: "--srgb=off" would otherwise switch it on.
        {{"--srgb=off", "x.png"}, "--srgb is a switch and takes no value: --srgb=off; give it without a value or leave it out"},
        {{"--premultiplied=no", "x.png"},
         "--premultiplied is a switch and takes no value: --premultiplied=no; give it without a value or leave it out"},
        {{"--json=yes", "--pixel", "1,1"}, "--json is a switch and takes no value: --json=yes; give it without a value or leave it out"},
        // A third --vary is refused before its value is read.
        {{"--vary", "value1=0:1:1", "--vary", "value2=0:1:1", "--vary", "colour=red", "--frames", "f"},
         "--vary: given three times; at most two parameters are varied, across and down"},
        // The words of a varied list: the list's own, and for factor pairs the --blend reader's.
        {{"--vary", "equation=add,mul", "--sheet", "2", "x.png"},
         "--vary: equation: unknown value \"mul\" (add, subtract, reverse-subtract, min, max)"},
        {{"--vary", "premultiplied=off,yes", "--sheet", "2", "x.png"}, "--vary: premultiplied: unknown value \"yes\" (off, on)"},
        {{"--vary", "depth-write=on,no", "--sheet", "2", "x.png"}, "--vary: depth-write: unknown value \"no\" (on, off)"},
        {{"--vary", "blend=one,one;one,two", "--sheet", "2", "x.png"},
         "--vary: blend: unknown factor \"two\" (zero, one, src-color, one-minus-src-color, dst-color, one-minus-dst-color, "
         "src-alpha, one-minus-src-alpha, dst-alpha, one-minus-dst-alpha, constant-color, one-minus-constant-color, "
         "constant-alpha, one-minus-constant-alpha, src-alpha-saturate)"},
        {{"--vary", "value3=0:x:1", "--sheet", "2", "x.png"},
         "--vary: \"value3=0:x:1\" is not value3=FROM:TO:STEP with numbers that --values takes"},
    };
    for (const auto& given : cases) {
        QString error;
        EXPECT_FALSE(ParseSnapshotArguments(QStringList{"--lang", "en"} + given.Arguments, error))
            << given.Arguments.join(' ').toStdString();
        EXPECT_EQ(error.toStdString(), given.Line.toStdString()) << given.Arguments.join(' ').toStdString();
    }
}

// The usage says, beside the blend options, that the alpha's options change no picture.
TEST(SnapshotArguments, TheUsageSaysThatNoPictureKeepsAnAlpha)
{
    // The usage is wrapped into lines. simplified() turns each run of line breaks and spaces into
    // one space, so the sentence is found wherever it is broken.
    EXPECT_TRUE(SnapshotUsage(TLanguage::German).simplified().contains(
        QStringLiteral("Kein Bild beh\u00e4lt ein Alpha: --blend-alpha und die Gleichung des Alphas \u00e4ndern am Bild nichts.")));
}

// A shell passes line breaks inside an argument; the error that repeats the argument shows each as
// an escape, so that it stays the one line it promises.
TEST(SnapshotArguments, ALineBreakInAnArgumentStaysInItsOneLine)
{
    struct Refused
    {
        QStringList Arguments;
        const char* Named;
    };
    const Refused refused[] = {
        {{"a.png", "b\nc.png"}, "mehr als eine Ausgabedatei: b\\nc.png"},
        {{"--example", "9.1\r\n", "x.png"}, "unbekannter Wert \"9.1\\r\\n\""},
        {{"--lang", QStringLiteral("en\u2028"), "x.png"}, "unbekannter Wert \"en\\u2028\""},
        {{QStringLiteral("x\u0085\v.gif")}, "x\\u0085\\u000b.gif: .gif-Dateien kann das Werkzeug nicht schreiben"},
        {{"--vary", "angle=0:10:1\f", "--motion", "y", "--sheet", "1", "x.png"}, "\"angle=0:10:1\\u000c\" ist nicht"},
    };
    for (const Refused& given : refused) {
        QString error;
        EXPECT_FALSE(ParseSnapshotArguments(given.Arguments, error)) << given.Named;
        EXPECT_TRUE(error.contains(QString::fromUtf8(given.Named))) << error.toStdString();
        // Looks for the raw characters, Unicode's line and paragraph separators among them, since
        // a message that shows the escape could still contain the break elsewhere.
        for (const QChar lineBreak : {QChar('\n'), QChar('\r'), QChar('\v'), QChar('\f'), QChar(0x85),
                                      QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
            EXPECT_FALSE(error.contains(lineBreak)) << error.toStdString();
    }
}

} // namespace
