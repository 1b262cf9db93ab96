#pragma once

#include <cstdint>

namespace Dulcetta3HelperLib {

// The tick counter of the whole toolkit. One tick is one update of the main loop, that is
// 10 ms; durations in milliseconds become tick counts by dividing by 10. No object of the
// toolkit reads a clock.
class TimerCounter
{
public:
    virtual ~TimerCounter() = default;

    // A period of `ms` milliseconds: below 10 counts as 10, rounded down to a multiple of 10;
    // the count starts again.
    void SetPeriod(uint32_t ms);
    // Counts one tick; true (and the count starts again) when the period is reached. A
    // period of 0 never expires.
    bool Tick();

    int32_t mCounter = 0;
    int32_t mPeriod = 1;
};

} // namespace Dulcetta3HelperLib
