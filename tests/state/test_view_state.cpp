// The state changes behind the radio groups, and the start values.
#include "ViewState.h"

#include <gtest/gtest.h>

namespace {

// Tests the functions that turn the index of a radio item into fields of a TViewState, and the
// values a new state starts with. SelectMotion sets the rotation, SelectProjection the perspective
// flag and SelectViewpoint the eye, and the last two must not disturb the first. An index without
// an item has to leave the state as it was. Components are compared exactly, which works because
// they are small whole numbers.
void ExpectAxis(const TVector3& axis, float x, float y, float z)
{
    EXPECT_EQ(axis.X, x);
    EXPECT_EQ(axis.Y, y);
    EXPECT_EQ(axis.Z, z);
}

struct MotionCase
{
    int Item;
    bool Rotating;
    TVector3 Axis;
    float AngleAfter;  // from a start angle of 42
};

class MotionChoice : public testing::TestWithParam<MotionCase> {};

TEST_P(MotionChoice, SetsRotationAndKeepsAngleExceptForNoMotion)
{
    const MotionCase& choice = GetParam();
    TViewState state;
    state.Angle = 42.0F;
    // Starting from the opposite value forces SelectMotion to write the flag; if it left Rotating
    // alone, each row would fail.
    state.Rotating = !choice.Rotating;
    SelectMotion(state, choice.Item);
    EXPECT_EQ(state.Rotating, choice.Rotating);
    ExpectAxis(state.RotAxis, choice.Axis.X, choice.Axis.Y, choice.Axis.Z);
    EXPECT_EQ(state.Angle, choice.AngleAfter);
}

// Item 0 takes the angle from 42 back to 0, the others keep it. Item 4 must store its axis as {1,
// 1, 1}, not scaled to unit length.
INSTANTIATE_TEST_SUITE_P(AllItems, MotionChoice,
                         testing::Values(MotionCase{0, false, {0, 0, 0}, 0.0F}, MotionCase{1, true, {1, 0, 0}, 42.0F},
                                         MotionCase{2, true, {0, 1, 0}, 42.0F}, MotionCase{3, true, {0, 0, 1}, 42.0F},
                                         MotionCase{4, true, {1, 1, 1}, 42.0F}));

TEST(ViewStateChoices, IndexOutsideTheItemsChangesNothing)
{
    TViewState state;
    state.Angle = 7.0F;
    state.Rotating = true;
    state.RotAxis = {0, 1, 0};
    state.Perspective = false;
    state.Eye = {10, 10, 30};
    // The motion items end at 4, so 5 is the first index that lies outside all three groups.
    for (int index : {-1, 5, 99}) {
        SelectMotion(state, index);
        SelectProjection(state, index);
        SelectViewpoint(state, index);
    }
    EXPECT_EQ(state.Angle, 7.0F);
    EXPECT_TRUE(state.Rotating);
    ExpectAxis(state.RotAxis, 0, 1, 0);
    EXPECT_FALSE(state.Perspective);
    ExpectAxis(state.Eye, 10, 10, 30);
}

TEST(ViewStateChoices, ViewpointsAndProjection)
{
    TViewState state;
    const TVector3 eyes[] = {{0, 0, 30}, {10, 0, 30}, {0, 10, 30}, {10, 10, 30}};
    for (int item = 0; item < 4; ++item) {
        SelectViewpoint(state, item);
        ExpectAxis(state.Eye, eyes[item].X, eyes[item].Y, eyes[item].Z);
    }
    // Perspective starts as true, so item 1 goes first to make a change visible, and item 0 then
    // has to set it back.
    SelectProjection(state, 1);
    EXPECT_FALSE(state.Perspective);
    SelectProjection(state, 0);
    EXPECT_TRUE(state.Perspective);
}

TEST(ViewStateChoices, ViewpointAndProjectionLeaveTheRotationAlone)
{
    TViewState state;
    SelectMotion(state, 2);
    state.Angle = 123.0F;
    SelectViewpoint(state, 3);
    SelectProjection(state, 1);
    EXPECT_EQ(state.Angle, 123.0F);
    EXPECT_TRUE(state.Rotating);
    ExpectAxis(state.RotAxis, 0, 1, 0);
}

TEST(ViewStateChoices, StartValuesMatchTheControlsInitialStates)
{
    const TViewState state;
    EXPECT_EQ(state.Fall, 0);
    EXPECT_TRUE(state.MotionOn);
    EXPECT_FALSE(state.Rotating);
    EXPECT_TRUE(state.Perspective);
    EXPECT_FALSE(state.AxesOn);
    EXPECT_EQ(state.Angle, 0.0F);
    // The eye of a new state lies at the origin until SetCameraStartValues moves it to z 30, the
    // place of viewpoint 0.
    ExpectAxis(state.Eye, 0, 0, 0);
    TViewState prepared = state;
    SetCameraStartValues(prepared);
    ExpectAxis(prepared.Eye, 0, 0, 30);
}

} // namespace
