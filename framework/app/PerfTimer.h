#pragma once

#include <cstdint>

namespace Kite {

// A stopwatch on the platform's precise counter. Whoever uses it starts it; Stop measures the
// milliseconds since the start (the timer keeps running).
class PerfTimer
{
public:
    void Start();
    void Stop();
    double GetDuration() const { return mDuration; }

    uint64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};

} // namespace Kite
