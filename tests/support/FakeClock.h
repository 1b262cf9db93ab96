#pragma once

#include "platform/clock/Clock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

// A deterministic clock: time moves only when a test advances it or the thread that made the
// clock (the test's own) sleeps. A sleep on any other thread waits a moment of real time and
// leaves the fake time alone, so helper threads that poll never skew a test's timing. Safe for
// several threads.
class FakeClock final : public Platform::Clock
{
public:
    explicit FakeClock(uint32_t startMs = 0) : mNowMs(startMs) {}

    uint32_t TickMs() override { return mNowMs.load(); }
    void SleepMs(uint32_t ms) override
    {
        if (std::this_thread::get_id() == mOwner && !(mHeld && mHeld()))
            Advance(ms);
        else if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            std::this_thread::yield();
    }
    uint64_t PreciseCounter() override { return uint64_t(mNowMs.load()) * 1000; }
    uint64_t PreciseFrequency() override { return 1000000; }

    void Advance(uint32_t ms) { mNowMs += ms; }

    // While `held` answers true, the test's own thread sleeps as the others do, a moment of
    // real time, and time stands still: a test waits so for something outside the process (an
    // X server's events) without the game moving on meanwhile. Asked on the test's thread only.
    void HoldWhile(std::function<bool()> held) { mHeld = std::move(held); }

private:
    std::atomic<uint32_t> mNowMs;
    std::function<bool()> mHeld;
    const std::thread::id mOwner = std::this_thread::get_id();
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
