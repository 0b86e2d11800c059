// The blend lab's choices: a choice that does not apply waits, and "as the colour" follows.
#include "LabChoices.h"

#include <gtest/gtest.h>

// Checks that the lab's choices survive the way into a blend set-up and back. ApplyChoices writes
// factors according to the Premultiplied flag, which has to be set before the call. ChoicesFor
// reads the choices back and takes the earlier ones as well, because a set-up alone cannot show
// which factors are waiting or whether an alpha factor follows the colour or merely equals it.
TEST(LabChoices, PremultipliedColoursKeepTheStudentsFactorsWaiting)
{
    const TLabChoices chosen{{GL_ONE, GL_ZERO}, AsTheColour, AsTheColour};
    TBlendSetup setup;
    setup.Premultiplied = true;
    ApplyChoices(chosen, setup);
    EXPECT_EQ(setup.Colour, (TBlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(ChoicesFor(setup, chosen), chosen) << "the student's factors wait";
    setup.Premultiplied = false;
    ApplyChoices(chosen, setup);
    EXPECT_EQ(setup.Colour, (TBlendFactors{GL_ONE, GL_ZERO})) << "and come back";
}

TEST(LabChoices, AnAlphaFactorAsTheColourFollowsTheColour)
{
    struct Case
    {
        const char* What;
        TLabChoices Chosen;
        bool Premultiplied;
        TBlendFactors Alpha;
    };
    // In the last row premultiplied colours put GL_ONE_MINUS_SRC_ALPHA in place of the chosen
    // GL_ZERO, and the following alpha factor takes the factor in force, not the waiting one.
    const Case cases[] = {
        {"source chosen, destination follows", {{GL_SRC_ALPHA, GL_ONE}, GL_ZERO, AsTheColour}, false, {GL_ZERO, GL_ONE}},
        {"destination chosen, source follows", {{GL_DST_COLOR, GL_ZERO}, AsTheColour, GL_ONE}, false, {GL_DST_COLOR, GL_ONE}},
        {"following premultiplied factors", {{GL_DST_COLOR, GL_ZERO}, GL_ZERO, AsTheColour}, true, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}},
    };
    for (const Case& given : cases) {
        TBlendSetup setup;
        setup.Premultiplied = given.Premultiplied;
        ApplyChoices(given.Chosen, setup);
        // The next line dereferences the optional, so the test has to stop here when it is empty.
        ASSERT_TRUE(setup.Alpha.has_value()) << given.What;
        EXPECT_EQ(*setup.Alpha, given.Alpha) << given.What;
        EXPECT_EQ(ChoicesFor(setup, given.Chosen), given.Chosen) << given.What << ": the choices are read back";
    }
}

// A set-up made elsewhere (the snapshot tool's words, a reset) brings its own choices.
TEST(LabChoices, ASetupFromElsewhereBringsItsChoices)
{
    TBlendSetup setup;
    setup.Colour = {GL_ONE, GL_ONE};
    setup.Alpha = TBlendFactors{GL_ONE, GL_ZERO};
    // The source alpha GL_ONE equals the colour's and stays AsTheColour; the destination alpha
    // GL_ZERO differs from GL_ONE and is named itself.
    const TLabChoices choices = ChoicesFor(setup, TLabChoices{{GL_ZERO, GL_ZERO}, AsTheColour, AsTheColour});
    EXPECT_EQ(choices, (TLabChoices{{GL_ONE, GL_ONE}, AsTheColour, GL_ZERO}));
    setup.Alpha = TBlendFactors{GL_ONE, GL_ONE};  // equal to the colour's, but set apart
    TBlendSetup again = setup;
    ApplyChoices(ChoicesFor(setup, {}), again);
    EXPECT_TRUE(again == setup);
}
