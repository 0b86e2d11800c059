// The angle step of one timer tick.
#include "AnimationTimer.h"

#include <cmath>
#include <cstdint>

void AdvanceAngle(TViewState& state)
{
    if (state.MotionOn && state.Rotating) {
        // The angle stays within 1e10 and the speed within 32 bits, so the sum of the two is
        // exact in double precision; only the final conversion to float rounds.
        const double sum = static_cast<double>(state.Speed) + static_cast<double>(state.Angle);
        const auto whole = static_cast<std::int64_t>(std::nearbyint(sum));
        state.Angle = static_cast<float>(whole);
    }
    if (std::fabs(state.Angle) > AngleBound)
        state.Angle = 0.0F;
}
