// The timer's angle step: exact sums, single-precision storage and the bound of 1e10.
#include "AnimationTimer.h"

#include <gtest/gtest.h>

namespace {

struct TickCase
{
    const char* Name;
    bool MotionOn;
    bool Rotating;
    float Angle;
    std::int32_t Speed;
    float Expected;
};

class TimerTick : public testing::TestWithParam<TickCase> {};

// Compares with EXPECT_EQ and no tolerance, because the rounding to single precision is itself
// part of what the table states.
TEST_P(TimerTick, AdvancesAsSpecified)
{
    const TickCase& tick = GetParam();
    TViewState state;
    state.MotionOn = tick.MotionOn;
    state.Rotating = tick.Rotating;
    state.Angle = tick.Angle;
    state.Speed = tick.Speed;
    AdvanceAngle(state);
    EXPECT_EQ(state.Angle, tick.Expected) << tick.Name << ": angle " << tick.Angle << " speed " << tick.Speed;
}

constexpr std::int32_t Int32Max = 2147483647;
// Written as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus sign
// before it.
constexpr std::int32_t Int32Min = -2147483647 - 1;

// Floats are 2 apart just above 2^24, so 16777216 + 1 is a tie that rounds back, while + 2 is
// kept. Near 1e10 they are 1024 apart, which makes 1024 the smallest step that surely leaves the
// bound. Exactly 1e10 stays; anything beyond becomes 0 rather than being clamped, even with motion
// off.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerTick,
    testing::Values(TickCase{"turning", true, true, 10.0F, 3, 13.0F},
                    TickCase{"negative speed", true, true, 10.0F, -15, -5.0F},
                    TickCase{"speed zero", true, true, 10.0F, 0, 10.0F},
                    TickCase{"motion off", false, true, 10.0F, 3, 10.0F},
                    TickCase{"no rotation mode", true, false, 10.0F, 3, 10.0F},
                    TickCase{"above 2^24 one step is lost", true, true, 16777216.0F, 1, 16777216.0F},
                    TickCase{"above 2^24 two steps are kept", true, true, 16777216.0F, 2, 16777218.0F},
                    TickCase{"exactly the bound stays", true, true, 1e10F - 1024.0F, 1024, 1e10F},
                    TickCase{"past the bound becomes 0", true, true, 1e10F, 1024, 0.0F},
                    TickCase{"past the negative bound becomes 0", true, true, -1e10F, -1024, 0.0F},
                    TickCase{"bound checked while standing still", false, false, 2e10F, 0, 0.0F},
                    TickCase{"largest speed", true, true, 0.0F, Int32Max, 2147483648.0F},
                    TickCase{"smallest speed", true, true, 0.0F, Int32Min, -2147483648.0F},
                    TickCase{"largest speed at the bound", true, true, 1e10F, Int32Max, 0.0F}));

// From 0, four ticks at this speed reach about 8.59e9 and the fifth would pass 1e10, so ten ticks
// cross the reset more than once.
TEST(TimerTickRun, AngleNeverExceedsTheBound)
{
    TViewState state;
    state.Rotating = true;
    state.Speed = 2147483647;
    for (int tick = 0; tick < 10; ++tick) {
        AdvanceAngle(state);
        EXPECT_LE(std::abs(state.Angle), AngleBound) << "tick " << tick;
    }
}

} // namespace
