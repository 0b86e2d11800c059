// morventa-snapshot's error lines in the language of --lang: German by default, English with
// --lang en, and German for a mistake in --lang itself or before it.
#include <gtest/gtest.h>

#include "RunSnapshot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cctype>

namespace {

// Runs morventa-snapshot with faulty arguments, once in English and once without --lang, and
// checks its exit code and error line. A table row holds the arguments, the exit code and the
// English line, which must match to the letter. The German line is not spelled out in the table
// but held to rules: same exit code, one line with the program's prefix, different from the
// English one and free of its words. For that comparison WithoutVerbatim cuts from both lines what
// the languages share, and EnglishWords collects what is left of the English one. A second test
// compares whole lines for mistakes in or around --lang itself.
struct ErrorCase
{
    // Becomes the end of the test's name with everything but letters and digits turned into
    // underscores, so two rows must still differ after that change.
    const char* Name;
    QStringList Arguments;  // TARGET stands for a scratch folder holding the file "file" and the folder "full"
    // Expected of both runs: the language may change the words but not the exit code.
    int ExitCode;
    QString English;        // the line after "morventa-snapshot: ", TARGET as above
    // Rows without a system message leave it out; empty skips both the cut in WithoutVerbatim and
    // the check of the German line's end.
    QString Reason = {};    // the C library's reason inside it, which stays as the library gives it
};

// A line without the parts that both languages say alike: the given arguments, options with what
// --vary names, quoted values, paths and file names, lists of names, compound words of GL and
// the system's reason.
QString WithoutVerbatim(QString line, const QStringList& arguments, const QString& reason)
{
    // The reason has to go first, while it is still whole. In the row "frames below a file" the
    // argument "y" would otherwise turn "Not a directory" into "Not a director"; the reason would
    // no longer be found, and its words would count as English left in the German line.
    if (!reason.isEmpty())
        line.remove(reason);
    // At one position the first alternative that matches wins, so "--vary NAME" and "--motion
    // none" stand before the general option. For "--vary view sets what --view gives" the general
    // one alone would leave "view" behind, a word that the German line may rightly hold too. The
    // pattern is static and so built once for all calls.
    static const QRegularExpression verbatim(QStringLiteral(
        "--vary [a-z0-9]+|--motion none|--[a-z0-9-]+(=\\S*)?|\"[^\"]*\"|\\S*/\\S*|[\\w-]*\\.[a-z0-9]+|([a-z0-9-]+, ?)+[a-z0-9-]+|"
        "[a-z0-9]+(-[a-z0-9]+)+"));
    line.remove(verbatim);
    // Catches arguments the pattern does not cover, such as "angle=0:10:0". The text is cut
    // wherever it occurs, inside words too: with the argument "y", "play" becomes "pla". The
    // English and the German line go through the same cut, so a word common to both is still
    // found.
    for (const QString& argument : arguments)
        line.remove(argument);
    return line;
}

// The English words of a line that a German one may not hold.
QSet<QString> EnglishWords(const QString& english, const QStringList& arguments, const QString& reason)
{
    const QString line = WithoutVerbatim(english, arguments, reason);
    // Names that both languages use.
    static const QSet<QString> shared{QStringLiteral("GIF"), QStringLiteral("MP4"), QStringLiteral("NAME"), QStringLiteral("step"),
                                      QStringLiteral("float")};
    // A set, so a word that occurs twice in the line is looked for once.
    QSet<QString> words;
    // Words of one or two letters are passed over, as some, like "in" and "an", are German as
    // well. From "TARGET/a.bmp: cannot write .bmp files; a picture or a sheet is .png, .jpg, .jpeg
    // or .webp" this leaves cannot, write, files, picture and sheet.
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{3,}\\b"));
    for (auto match = word.globalMatch(line); match.hasNext();) {
        const QString found = match.next().captured();
        if (!shared.contains(found))
            words << found;
    }
    return words;
}

// Empty, as it only ties the tests to ErrorCase. The instantiated tests run under the suite name
// Table/ErrorLines, which keeps them apart from the plain ErrorLines test below.
class ErrorLines : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorLines, FollowTheLanguageGermanByDefault)
{
    const ErrorCase& given = GetParam();
    // New for every row and deleted with its contents at the end of the test, so no row sees files
    // that another one left.
    QTemporaryDir scratch;
    ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("full")));
    for (const char* name : {"file", "full/todo.txt"}) {
        QFile file(scratch.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A copy, because replaceInStrings changes the list in place and the row is const. Later steps
    // use this copy, since the program's lines quote the real path and not TARGET.
    QStringList arguments = given.Arguments;
    arguments.replaceInStrings(QStringLiteral("TARGET"), scratch.path());
    const QString english = QString(given.English).replace(QStringLiteral("TARGET"), scratch.path());

    // --lang en goes in front of the row's arguments: a mistake met before it would be reported in
    // German.
    const RunResult inEnglish = RunSnapshot(QStringList{"--lang", "en"} + arguments);
    EXPECT_EQ(inEnglish.ExitCode, given.ExitCode);
    // Compares the whole error output, line end included, so an additional line fails too.
    EXPECT_EQ(inEnglish.Errors.toStdString(), ("morventa-snapshot: " + english + '\n').toStdString());

    const RunResult inGerman = RunSnapshot(arguments);
    EXPECT_EQ(inGerman.ExitCode, given.ExitCode);
    // Ends the test on failure, as the checks below make sense only for an error line of the
    // program.
    ASSERT_TRUE(inGerman.Errors.startsWith(QStringLiteral("morventa-snapshot: "))) << inGerman.Errors.toStdString();
    EXPECT_EQ(inGerman.Errors.count('\n'), 1) << inGerman.Errors.toStdString();
    // Also covers a line whose words all drop out as shared: the word loop below would then have
    // nothing to look for and would pass an untranslated line.
    EXPECT_NE(inGerman.Errors.toStdString(), inEnglish.Errors.toStdString());
    if (!given.Reason.isEmpty()) {
        // The system's reason must close the line unchanged, after a colon, in German as well.
        EXPECT_TRUE(inGerman.Errors.endsWith(": " + given.Reason + '\n')) << inGerman.Errors.toStdString();
    }
    const QString german = WithoutVerbatim(inGerman.Errors, arguments, given.Reason);
    // The words consist of letters only and can go into the pattern unescaped. The search respects
    // case, so a German noun that differs from an English word just by its capital is accepted.
    for (const QString& word : EnglishWords(english, arguments, given.Reason))
        EXPECT_FALSE(german.contains(QRegularExpression("\\b" + word + "\\b")))
            << "\"" << word.toStdString() << "\" in " << inGerman.Errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorLines,
    testing::Values(
        ErrorCase{"unknown option", {"--colour", "red", "TARGET/a.png"}, 2, "unknown option --colour"},
        ErrorCase{"unexpected second output", {"TARGET/a.png", "TARGET/b.png"}, 2, "more than one output file: TARGET/b.png"},
        ErrorCase{"option given twice", {"--axes", "--axes", "TARGET/a.png"}, 2, "--axes given twice; give each option once"},
        ErrorCase{"missing value", {"TARGET/a.png", "--view"}, 2, "--view needs a value"},
        ErrorCase{"switch with a value", {"TARGET/a.png", "--srgb=off"}, 2,
                  "--srgb is a switch and takes no value: --srgb=off; give it without a value or leave it out"},
        ErrorCase{"option as a value", {"--view", "--axes", "TARGET/a.png"}, 2,
                  "--view needs a value, not the option --axes; a value that is an option's name is given as --view=--axes"},
        ErrorCase{"bad size", {"--size", "0x600", "TARGET/a.png"}, 2, "--size: \"0x600\" is not WxH with sides from 1 to 8192"},
        ErrorCase{"bad scale", {"--scale", "nan", "TARGET/a.png"}, 2, "--scale: \"nan\" is not a number from 0.5 to 4"},
        ErrorCase{"bad colour", {"--blend-color", "0,0,0", "TARGET/a.png"}, 2,
                  "--blend-color: \"0,0,0\" is not R,G,B,A with four numbers from 0 to 1"},
        ErrorCase{"bad equation", {"--equation", "add,max,min", "TARGET/a.png"}, 2,
                  "--equation: \"add,max,min\" is not EQ or EQ,EQ_ALPHA"},
        ErrorCase{"bad pixel", {"--pixel", "-1,0"}, 2, "--pixel: \"-1,0\" is not X,Y with whole numbers from 0"},
        ErrorCase{"angle without motion", {"--angle", "30", "TARGET/a.png"}, 2,
                  "--angle: with --motion none the scene is not turned; give --motion"},
        ErrorCase{"premultiplied with factors", {"--premultiplied", "--blend", "one,one", "TARGET/a.png"}, 2,
                  "--premultiplied sets the colour factors to one,one-minus-src-alpha; leave out --blend"},
        ErrorCase{"history option in a picture", {"--json", "TARGET/a.png"}, 2,
                  "--json: only with --pixel X,Y, which prints a pixel's history"},
        ErrorCase{"no output", {"--example", "9.1"}, 2,
                  "no output given (OUTPUT.png, --animate FILE, --frames DIR or --pixel X,Y)"},
        ErrorCase{"two outputs", {"--animate", "TARGET/a.webp", "--frames", "TARGET/f"}, 2,
                  "more than one output: give one of OUTPUT.png, --animate FILE and --frames DIR"},
        ErrorCase{"picture format", {"TARGET/a.bmp"}, 2,
                  "TARGET/a.bmp: cannot write .bmp files; a picture or a sheet is .png, .jpg, .jpeg or .webp"},
        ErrorCase{"GIF frame rate", {"--motion", "y", "--vary", "angle=0:90:45", "--fps", "60", "--animate", "TARGET/a.gif"}, 2,
                  "--fps 60: a GIF's frame delays are whole hundredths of a second, and viewers play delays below 2/100 s "
                  "at 1/10 s; a GIF takes at most 50 frames a second"},
        ErrorCase{"picture too large", {"--size", "4000x100", "--scale", "2.5", "TARGET/a.png"}, 2,
                  "--size and --scale: the picture would be 10000x250 pixels; each side must be from 1 to 8192"},
        ErrorCase{"sheet too large", {"--motion", "y", "--vary", "angle=0:359:1", "--sheet", "20", "TARGET/a.png"}, 2,
                  "--sheet: the sheet would be 16084x11668 pixels (187.7 million); a picture has at most 8192x8192 "
                  "(67.1 million): give a smaller --size, or other columns"},
        ErrorCase{"pixel outside", {"--size", "100x50", "--pixel", "100,10"}, 2,
                  "--pixel 100,10 lies outside the picture of 100x50 pixels"},
        ErrorCase{"vary name", {"--vary", "colour=0:1:1", "--sheet", "2", "TARGET/a.png"}, 2,
                  "--vary: \"colour=0:1:1\" is not step, NAME=FROM:TO:STEP or NAME=A,B,... with NAME one of angle, "
                  "value1, value2, value3, example, motion, projection, view, blend, equation, premultiplied, "
                  "depth-write, order, srgb"},
        ErrorCase{"vary step of 0", {"--motion", "y", "--vary", "angle=0:10:0", "--frames", "TARGET/f"}, 2,
                  "--vary: angle=0:10:0: the step must not be 0"},
        ErrorCase{"vary too many", {"--motion", "y", "--vary", "angle=0:3600:1", "--frames", "TARGET/f"}, 2,
                  "--vary: angle=0:3600:1 gives 3601 states; at most 360"},
        ErrorCase{"vary without a destination", {"--motion", "y", "--vary", "angle=0:90:45", "TARGET/a.png"}, 2,
                  "--vary: the states need --sheet COLUMNS, --animate FILE or --frames DIR"},
        ErrorCase{"vary overrules an option", {"--view", "front-top", "--vary", "view=front,front-right", "--sheet", "2",
                                               "TARGET/a.png"}, 2,
                  "--vary view sets what --view gives, which would be lost; give one of them"},
        ErrorCase{"vary the same twice", {"--vary", "value1=0:1:1", "--vary", "value1=0:2:1", "--sheet", "0",
                                          "TARGET/a.png"}, 2,
                  "--vary value1 given twice; a grid varies two different parameters"},
        ErrorCase{"crop of nothing", {"--crop", "auto", "--no-text", "TARGET/a.png"}, 1,
                  "--crop auto: nothing is drawn but the background; there is nothing to cut to"},
        ErrorCase{"missing folder", {"TARGET/no/such/a.png"}, 1, "cannot write TARGET/no/such/a.png: No such file or directory",
                  "No such file or directory"},
        ErrorCase{"frames below a file", {"--motion", "y", "--vary", "angle=0:45:45", "--frames", "TARGET/file/f"}, 1,
                  "cannot write TARGET/file/f: Not a directory", "Not a directory"},
        ErrorCase{"frames among other files", {"--motion", "y", "--vary", "angle=0:45:45", "--frames", "TARGET/full"}, 1,
                  "will not write frames into TARGET/full: it holds todo.txt, which is no frame of an earlier sequence"},
        ErrorCase{"lesson into a file", {"--lesson", "TARGET/file"}, 1, "--lesson TARGET/file: exists and is no folder"},
        ErrorCase{"lesson into a full folder", {"--lesson", "TARGET/full"}, 1,
                  "--lesson TARGET/full: the folder holds files already; name a new or empty folder"},
        ErrorCase{"lesson with a view's option", {"--lesson", "TARGET/l", "--example", "9.1"}, 2,
                  "--example: a lesson chooses its own views; it takes only --size, --scale, --lesson, --scorm, --seed, "
                  "--lang, --help, -h, --version"},
        ErrorCase{"scorm without zip", {"--scorm", "TARGET/l.html"}, 2, "--scorm: \"TARGET/l.html\" is no .zip file"},
        ErrorCase{"lesson too large", {"--lesson", "TARGET/l", "--size", "8192x1600"}, 1,
                  "--size 8192x1600: too large for a lesson, whose picture 9.1/steps.png cannot be made at this size "
                  "(the sheet would be 8200x17224 pixels; each side must be at most 16384)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.Name))
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        return name;
    });

// A mistake in --lang itself, and one found before --lang is read, is said in German; one after it
// in its language.
TEST(ErrorLines, AMistakeInOrBeforeLangIsGerman)
{
    // The first three rows have the mistake in --lang itself; "English" shows that only the short
    // codes are taken. The next two have it ahead of a valid --lang en, which therefore comes too
    // late. In the last row the first --lang en already holds when the second is met, hence the
    // English line.
    const struct
    {
        QStringList Arguments;
        QString Line;
    } cases[] = {
        {{"--lang", "fr", "a.png"}, QStringLiteral("--lang: unbekannter Wert \"fr\" (de, en)")},
        {{"--lang", "English", "a.png"}, QStringLiteral("--lang: unbekannter Wert \"English\" (de, en)")},
        {{"a.png", "--lang"}, QStringLiteral("--lang braucht einen Wert")},
        {{"--colour", "red", "--lang", "en", "a.png"}, QStringLiteral("unbekannte Option --colour")},
        {{"--size", "0x600", "--lang", "en", "a.png"},
         QStringLiteral("--size: \"0x600\" ist nicht BxH mit Seiten von 1 bis 8192")},
        {{"--lang", "en", "--lang", "en", "a.png"}, QStringLiteral("--lang given twice; give each option once")},
    };
    // The arguments go in as they stand, with no TARGET to replace and no scratch folder, and each
    // row must end with exit code 2.
    for (const auto& given : cases) {
        const RunResult result = RunSnapshot(given.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << given.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.Errors.toStdString(), ("morventa-snapshot: " + given.Line + '\n').toStdString());
    }
}

} // namespace
