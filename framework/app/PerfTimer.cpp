/*
 * Times an interval as the difference between two precise-counter readings, scaled by the
 * counter's frequency to milliseconds; a frequency of 0 yields a duration of 0.
 */
#include "framework/app/PerfTimer.h"

#include "platform/clock/Clock.h"

namespace Kite {

void PerfTimer::Start()
{
    mStart = Platform::GetClock().PreciseCounter();
    mRunning = true;
}

void PerfTimer::Stop()
{
    Platform::Clock& clock = Platform::GetClock();
    const uint64_t frequency = clock.PreciseFrequency();
    const uint64_t elapsed = clock.PreciseCounter() - mStart;
    mDuration = frequency != 0 ? static_cast<double>(elapsed) * 1000.0 / frequency : 0.0;
}

} // namespace Kite
