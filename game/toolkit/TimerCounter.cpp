#include "game/toolkit/TimerCounter.h"

#include <limits>

namespace Dulcetta3HelperLib {

void TimerCounter::SetPeriod(uint32_t ms)
{
    if (ms < 10)
        ms = 10;
    mPeriod = static_cast<int32_t>(ms / 10);
    mCounter = 0;
}

bool TimerCounter::Tick()
{
    // A timer that never expires (period 0) keeps counting; it stops at the top of the range
    // rather than wrap around.
    if (mCounter < std::numeric_limits<int32_t>::max())
        ++mCounter;
    if (mCounter != mPeriod)
        return false;
    mCounter = 0;
    return true;
}

} // namespace Dulcetta3HelperLib
