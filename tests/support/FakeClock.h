#pragma once

#include "platform/clock/Clock.h"

#include <atomic>

namespace TestSupport {

// A deterministic clock: time moves only when a test advances it or someone sleeps.
class FakeClock final : public Platform::Clock
{
public:
    explicit FakeClock(uint32_t startMs = 0) : mNowMs(startMs) {}

    uint32_t TickMs() override { return mNowMs.load(); }
    void SleepMs(uint32_t ms) override { Advance(ms); }
    uint64_t PreciseCounter() override { return uint64_t(mNowMs.load()) * 1000; }
    uint64_t PreciseFrequency() override { return 1000000; }

    void Advance(uint32_t ms) { mNowMs += ms; }

private:
    std::atomic<uint32_t> mNowMs;
};

// Installs a clock for the lifetime of a test and restores the system clock afterwards.
class ScopedClock
{
public:
    explicit ScopedClock(Platform::Clock& clock) { Platform::SetClock(&clock); }
    ~ScopedClock() { Platform::SetClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace TestSupport
