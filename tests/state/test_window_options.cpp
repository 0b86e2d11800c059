// The window program's command line: its language, help and version, and one line for a mistake.
#include "WindowOptions.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists, without a program name, to ParseWindowArguments and checks both of its
// outcomes. A filled result carries the language, the zoom and the help and version flags; an
// empty one comes with a text in the caller's error string that names the mistake and has no line
// break. Without arguments the language is German and the zoom 1. When --lang is repeated, the
// later value replaces the earlier one.
struct WindowArguments
{
    const char* Name;
    QStringList Arguments;
    bool Valid;
    // Compared only in valid rows; in the others it is a filler.
    TLanguage Language;
    const char* ErrorNames;  // a part of the error line when invalid
};

class WindowArgumentTable : public testing::TestWithParam<WindowArguments> {};

TEST_P(WindowArgumentTable, ReadsTheLanguageOrNamesTheMistake)
{
    const WindowArguments& given = GetParam();
    QString error;
    const auto options = ParseWindowArguments(given.Arguments, error);
    // Stops on a mismatch, so the branches below see an outcome that agrees with the row.
    ASSERT_EQ(options.has_value(), given.Valid) << given.Name << ": " << error.toStdString();
    if (options) {
        EXPECT_EQ(options->Language, given.Language) << given.Name;
    } else {
        EXPECT_TRUE(error.contains(QString::fromUtf8(given.ErrorNames))) << given.Name << ": " << error.toStdString();
        EXPECT_FALSE(error.contains('\n')) << given.Name;
    }
}

// The tests are named by index because GoogleTest does not allow the spaces and colons of the row
// names in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowArgumentTable,
    testing::Values(WindowArguments{"none: German", {}, true, TLanguage::German, ""},
                    WindowArguments{"English", {"--lang", "en"}, true, TLanguage::English, ""},
                    WindowArguments{"English after =", {"--lang=en"}, true, TLanguage::English, ""},
                    WindowArguments{"German asked for", {"--lang", "de"}, true, TLanguage::German, ""},
                    WindowArguments{"the last one counts", {"--lang", "en", "--lang", "de"}, true, TLanguage::German, ""},
                    WindowArguments{"unknown language", {"--lang", "fr"}, false, TLanguage::German, "\"fr\" (de, en)"},
                    WindowArguments{"no language", {"--lang"}, false, TLanguage::German, "braucht einen Wert"},
                    WindowArguments{"unknown option", {"--geometry", "10x10"}, false, TLanguage::German, "--geometry"},
                    WindowArguments{"Qt's own option", {"-platform", "xcb"}, false, TLanguage::German, "-platform"},
                    WindowArguments{"a word", {"file.txt"}, false, TLanguage::German, "file.txt"}),
    [](const testing::TestParamInfo<WindowArguments>& info) { return std::to_string(info.index); });

TEST(WindowOptions, HelpAndVersion)
{
    QString error;
    // Help and version count as a successful parse with a flag set, so the result is filled and
    // can be read directly.
    EXPECT_TRUE(ParseWindowArguments({"--help"}, error)->Help);
    EXPECT_TRUE(ParseWindowArguments({"-h"}, error)->Help);
    EXPECT_TRUE(ParseWindowArguments({"--version"}, error)->Version);
    EXPECT_TRUE(WindowUsage(TLanguage::German).contains(QStringLiteral("--lang de|en")));
}

} // namespace

// --zoom takes a factor from 1 to 3, with a decimal point or comma; anything else is one line.
TEST(WindowOptions, ZoomFromOneToThree)
{
    struct Case
    {
        QStringList Arguments;
        double Zoom;  // 0: refused
    };
    const Case cases[] = {
        {{}, 1.0},
        {{"--zoom", "2"}, 2.0},
        {{"--zoom=1,5"}, 1.5},
        {{"--zoom", "1.25"}, 1.25},
        {{"--zoom", "1"}, 1.0},
        {{"--zoom", "3"}, 3.0},
        {{"--zoom", "0.5"}, 0},
        {{"--zoom", "3.01"}, 0},
        {{"--zoom", "-2"}, 0},
        {{"--zoom", "zwei"}, 0},
        {{"--zoom", "nan"}, 0},
        {{"--zoom", "inf"}, 0},
        {{"--zoom="}, 0},
        {{"--zoom"}, 0},
    };
    for (const Case& given : cases) {
        QString error;
        const auto options = ParseWindowArguments(given.Arguments, error);
        const std::string what = given.Arguments.join(' ').toStdString();
        if (given.Zoom == 0) {
            EXPECT_FALSE(options) << what;
            EXPECT_TRUE(error.startsWith("--zoom")) << what << ": " << error.toStdString();
            EXPECT_FALSE(error.contains('\n')) << what;
        } else {
            ASSERT_TRUE(options) << what << ": " << error.toStdString();
            // Exact comparison holds because 1.25, 1.5 and the whole numbers have exact binary
            // forms.
            EXPECT_EQ(options->Zoom, given.Zoom) << what;
        }
    }
}
