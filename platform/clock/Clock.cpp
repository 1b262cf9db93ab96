/*
 * Serves time from std::chrono::steady_clock, which changes to the wall clock do not move, unless
 * another Clock is installed. Ticks count from the construction of the single SteadyClock, while
 * the precise counter uses the clock's own epoch, so the two share no zero.
 */
#include "platform/clock/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Platform {
namespace {

class SteadyClock final : public Clock
{
public:
    uint32_t TickMs() override
    {
        const auto since = std::chrono::steady_clock::now() - mStart;
        // The cast keeps the low 32 bits, so 4294967296 ms after the start reads as 0 again.
        // TickDifference(5, 4294967290) still gives 11.
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    void SleepMs(uint32_t ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    uint64_t PreciseCounter() override
    {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }

    uint64_t PreciseFrequency() override { return 1000000000ull; }

private:
    const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

SteadyClock& SystemClock()
{
    // Built on the first call, which fixes tick 0.
    static SteadyClock clock;
    return clock;
}

std::atomic<Clock*> gInstalled{nullptr};

} // namespace

Clock& GetClock()
{
    Clock* installed = gInstalled.load();
    return installed ? *installed : static_cast<Clock&>(SystemClock());
}

void SetClock(Clock* clock)
{
    gInstalled.store(clock);
}

uint32_t SystemTickMs()
{
    // Reading the monotonic clock is safe in a signal handler; the clock object itself was
    // made on an earlier call.
    return SystemClock().TickMs();
}

} // namespace Platform
