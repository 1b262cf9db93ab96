#pragma once

#include <cstdint>

namespace Platform {

// The one millisecond time base of the program. Ticks are 32-bit and wrap after about 49 days,
// so callers compare them only through TickDifference.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t TickMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // A high-resolution counter and its frequency in counts per second.
    virtual uint64_t PreciseCounter() = 0;
    virtual uint64_t PreciseFrequency() = 0;
};

// Milliseconds from `earlier` to `later`, correct across one wrap of the tick counter.
inline uint32_t TickDifference(uint32_t later, uint32_t earlier)
{
    return later - earlier;
}

// The clock every caller uses: the steady system clock unless a test installed another.
Clock& GetClock();
// Installs `clock` (not owned) as the process clock; nullptr restores the system clock.
void SetClock(Clock* clock);
// The system clock's tick whatever clock is installed; safe in a signal handler once it has
// been called outside one.
uint32_t SystemTickMs();

} // namespace Platform
