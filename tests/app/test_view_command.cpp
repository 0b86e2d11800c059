// The command that Ctrl+Shift+C copies, read back by morventa-snapshot's own parser: over random
// views and lab set-ups it describes the frame's state, values, size, scale, magnification and
// set-up exactly, and the tool takes every one of them.
#include "RenderSnapshot.h"
#include "SnapshotOptions.h"
#include "ViewCommand.h"

#include "Choices.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TShownFrame RandomFrame(std::mt19937& random)
{
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    TShownFrame frame;
    TViewState& state = frame.State;
    SetCameraStartValues(state);
    state.Fall = static_cast<std::uint8_t>(ExampleChoices[static_cast<std::size_t>(pick(ExampleChoices.size()))].Code);
    SelectMotion(state, pick(5));
    if (state.Rotating)
        state.Angle = static_cast<float>(std::uniform_int_distribution<int>(-100000, 100000)(random));
    SelectProjection(state, pick(2));
    SelectViewpoint(state, pick(4));
    state.AxesOn = pick(2) == 1;
    state.Magnification = 1.0 + 0.25 * pick(9);
    std::uniform_int_distribution<std::int32_t> value(-40, 40);
    frame.Spins = {1, value(random), value(random), value(random)};
    if (pick(8) == 0)
        frame.Spins.Value1 = pick(2) == 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    const double scales[] = {1.0, 1.25, 1.5, 2.0, 3.0};
    frame.Scale = scales[pick(5)];
    frame.Size = QSize(1 + pick(2000), 1 + pick(1400));

    // A set-up as the lab's controls make one.
    TBlendSetup& blend = frame.Blend;
    const auto factor = [&] { return BlendFactorChoices[static_cast<std::size_t>(pick(BlendFactorChoices.size()))].Code; };
    const auto equation = [&] { return BlendEquationChoices[static_cast<std::size_t>(pick(BlendEquationChoices.size()))].Code; };
    blend.Premultiplied = pick(4) == 0;
    blend.Colour = blend.Premultiplied ? PremultipliedFactors : TBlendFactors{factor(), factor()};
    if (pick(3) == 0)
        blend.Alpha = TBlendFactors{factor(), factor()};
    blend.Equation = equation();
    blend.EquationAlpha = pick(2) == 0 ? blend.Equation : equation();
    for (float& channel : blend.Constant)
        channel = static_cast<float>(pick(101) * 0.01);
    blend.DepthWrite = pick(2) == 0;

    blend.Srgb = pick(3) == 0;
    const TOitMethod methods[] = {TOitMethod::Drawn, TOitMethod::Peel, TOitMethod::DualPeel, TOitMethod::Weighted, TOitMethod::Lists};
    blend.Oit.Method = methods[pick(5)];
    blend.Oit.Number = blend.Oit.Method == TOitMethod::Weighted ? (pick(2) == 0 ? 7 : 10)
                       : blend.Oit.InPasses()                    ? 1 + pick(MaximumPeelPasses)
                                                                 : 0;
    // The lab's order waits while a method orders the fragments, as the tool's --oit does.
    blend.Sorted = blend.Oit.Method == TOitMethod::Drawn && pick(3) == 0;
    return frame;
}

TEST(ViewCommand, TheToolReadsBackEveryFrameItDescribes)
{
    std::mt19937 random(40);
    for (int round = 0; round < 400; ++round) {
        const TShownFrame frame = RandomFrame(random);
        const TLanguage language = round % 2 == 0 ? TLanguage::German : TLanguage::English;
        const QStringList arguments = SnapshotArguments(frame, language, QStringLiteral("bild.png"));
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QString problem;
        const auto options = ParseSnapshotArguments(arguments, problem);
        ASSERT_TRUE(options) << "the tool refuses the command: " << problem.toStdString();
        const TSnapshotView& view = options->View;
        const TViewState state = SnapshotViewState(view);
        EXPECT_EQ(state.Fall, frame.State.Fall);
        EXPECT_EQ(state.Rotating, frame.State.Rotating);
        EXPECT_EQ(state.RotAxis.X, frame.State.RotAxis.X);
        EXPECT_EQ(state.RotAxis.Y, frame.State.RotAxis.Y);
        EXPECT_EQ(state.RotAxis.Z, frame.State.RotAxis.Z);
        EXPECT_EQ(state.Angle, frame.State.Angle);
        EXPECT_EQ(state.Perspective, frame.State.Perspective);
        EXPECT_EQ(state.Eye.X, frame.State.Eye.X);
        EXPECT_EQ(state.Eye.Y, frame.State.Eye.Y);
        EXPECT_EQ(state.Eye.Z, frame.State.Eye.Z);
        EXPECT_EQ(state.AxesOn, frame.State.AxesOn);
        EXPECT_EQ(state.Magnification, frame.State.Magnification);
        EXPECT_EQ(view.Value1, frame.Spins.Value1);
        EXPECT_EQ(view.Value2, frame.Spins.Value2);
        EXPECT_EQ(view.Value3, frame.Spins.Value3);
        EXPECT_EQ(view.Size, frame.Size);
        EXPECT_EQ(view.Scale, frame.Scale);
        // A method in passes under another blending draws nothing of its own: the frame is drawn
        // as drawn, and the command says so by leaving the method out.
        TBlendSetup drawn = frame.Blend;
        if (drawn.Oit.InPasses() && !BlendsAsTheExamples(drawn))
            drawn.Oit = {};
        EXPECT_TRUE(view.Blend == drawn) << "the set-up differs";
        EXPECT_EQ(options->Run.Language, language);
        EXPECT_EQ(options->Run.Output.toStdString(), "bild.png");
        EXPECT_FALSE(arguments.join(' ').contains(QLatin1String("  ")));
    }
}

// The examples' own frame at the tool's defaults says only what differs: size and output.
TEST(ViewCommand, TheDefaultFrameNamesOnlyItsSize)
{
    TShownFrame frame;
    SetCameraStartValues(frame.State);
    frame.Size = QSize(1003, 617);
    EXPECT_EQ(SnapshotCommand(frame, TLanguage::German, QStringLiteral("bild.png")).toStdString(),
              "morventa-snapshot --size 1003x617 bild.png");
}

// Quarters from 1 to 3, never past the ends, back onto the grid from anywhere.
TEST(ViewCommand, MagnificationStepsByQuartersWithinOneToThree)
{
    const struct
    {
        double From;
        int Steps;
        double Expected;
    } cases[] = {{1.0, 1, 1.25}, {1.0, -1, 1.0}, {2.75, 1, 3.0}, {3.0, 1, 3.0}, {3.0, -8, 1.0},
                 {1.5, -1, 1.25}, {1.1, 1, 1.25}, {1.0, 20, 3.0}, {2.0, 0, 2.0}};
    for (const auto& given : cases)
        EXPECT_EQ(SteppedMagnification(given.From, given.Steps), given.Expected) << given.From << " by " << given.Steps;
}

} // namespace
