// The states that --vary describes: their values, their order and their German labels.
#include "SnapshotOptions.h"

#include <gtest/gtest.h>

namespace {

std::vector<TSnapshotState> StatesOf(const QStringList& arguments)
{
    QString error;
    const auto options = ParseSnapshotArguments(arguments, error);
    EXPECT_TRUE(options) << error.toStdString();
    return options ? SnapshotStates(*options) : std::vector<TSnapshotState>{};
}

QStringList LabelsOf(const std::vector<TSnapshotState>& states)
{
    QStringList labels;
    for (const TSnapshotState& state : states)
        labels << state.Label;
    return labels;
}

TEST(SnapshotStates, AngleRangeIncludesBothEnds)
{
    const auto states = StatesOf({"--motion", "y", "--vary", "angle=0:315:45", "--sheet", "4", "x.png"});
    ASSERT_EQ(states.size(), 8U);
    EXPECT_EQ(states.front().View.Angle, 0.0F);
    EXPECT_EQ(states.back().View.Angle, 315.0F);
    EXPECT_EQ(states[3].Label, QStringLiteral("Winkel 135\u00b0"));
}

TEST(SnapshotStates, DownwardRangeStopsAtTheLastValueWithinIt)
{
    const auto states = StatesOf({"--vary", "value1=20:-5:-10", "--frames", "f"});
    EXPECT_EQ(LabelsOf(states), (QStringList{"Value1 = 20", "Value1 = 10", "Value1 = 0"}));
    EXPECT_EQ(states.back().View.Value1, 0);
    EXPECT_EQ(states.back().View.Value2, 0) << "the other values stay";
}

TEST(SnapshotStates, ListsTakeTheControlsTexts)
{
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "view=front,front-top,front-right-top", "--sheet", "3", "x.png"})),
              (QStringList{"Blick von vorn", "Blick von vorn, oben", "Blick von vorn, rechts, oben"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "projection=perspective,parallel", "--sheet", "2", "x.png"})),
              (QStringList{"Perspektivprojektion", "Parallelprojektion"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "motion=x,all", "--sheet", "2", "x.png"})),
              (QStringList{"Bewegung, x-Achse", "Bewegung, alle Achsen"}));
    EXPECT_EQ(LabelsOf(StatesOf({"--vary", "example=none,9.4", "--sheet", "2", "x.png"})),
              (QStringList{"kein Beispiel", "Beispiel 9.4"}));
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
    const auto states = StatesOf({"--angle", "30", "x.png"});
    ASSERT_EQ(states.size(), 1U);
    EXPECT_EQ(states.front().View.Angle, 30.0F);
    EXPECT_TRUE(states.front().Label.isEmpty());
}

TEST(SnapshotStates, AtMost360)
{
    EXPECT_EQ(StatesOf({"--motion", "y", "--vary", "angle=0:359:1", "--frames", "f"}).size(), 360U);
    QString error;
    EXPECT_FALSE(ParseSnapshotArguments({"--motion", "y", "--vary", "angle=0:360:1", "--frames", "f"}, error));
    EXPECT_TRUE(error.contains("at most 360")) << error.toStdString();
}

// Angles up to 2^24 are whole floats: the drawn angle and its label agree, state by state.
TEST(SnapshotStates, LargeAnglesAreDrawnAsLabelled)
{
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

} // namespace
