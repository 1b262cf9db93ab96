/*
 * Turns start and end samples into tick totals per section, then into milliseconds and a text
 * report. One static ProfilerState holds the run: StartProfiling clears it, ProcessProfileSamples
 * applies the queued samples in order, and StopProfiling applies the remaining ones and converts
 * ticks with the speed from GetCPUSpeed. GetProfileReport reads the millisecond fields, so it
 * belongs after StopProfiling.
 */
#include "framework/app/Profiler.h"

#include "framework/util/StringUtils.h"
#include "platform/clock/Clock.h"

namespace Kite {
namespace {

uint64_t TimeStamp()
{
    return Platform::GetClock().PreciseCounter();
}

// 0 means not measured yet; GetCPUSpeed fills it on first use.
int64_t gCPUSpeed = 0;

} // namespace

ProfilerState& GetProfilerState()
{
    static ProfilerState state;
    return state;
}

void StartProfiling()
{
    ProfilerState& state = GetProfilerState();
    state.mSections.clear();
    state.mPending.clear();
    state.mOverhead = 0;
    state.mActive = true;
    // Read last, so the time spent clearing the previous run is not counted.
    state.mRunStart = TimeStamp();
}

bool IsProfiling()
{
    return GetProfilerState().mActive;
}

// Nested starts of one section each count as a call, but only the outermost pair is timed: starts
// at 100 and 120 with ends at 150 and 200 give 2 calls and 200 - 100 = 100 ticks.
void ProcessProfileSample(const ProfileSample& sample)
{
    if (sample.mSection == nullptr)
        return;
    ProfilerState& state = GetProfilerState();
    if (sample.mStart) {
        ProfileSection& section = state.mSections[sample.mSection];
        ++section.mCalls;
        if (++section.mDepth == 1)
            section.mStartTime = sample.mTime;
        return;
    }
    // Looked up with find, so an end whose section has no entry does not create one.
    const auto it = state.mSections.find(sample.mSection);
    if (it == state.mSections.end())
        return;
    ProfileSection& section = it->second;
    if (--section.mDepth == 0) {
        const uint64_t elapsed = sample.mTime - section.mStartTime;
        section.mTotalTicks += elapsed;
        if (static_cast<double>(elapsed) > section.mLongest)
            section.mLongest = static_cast<double>(elapsed);
    }
}

void ProcessProfileSamples()
{
    ProfilerState& state = GetProfilerState();
    const uint64_t start = TimeStamp();
    for (const ProfileSample& sample : state.mPending)
        ProcessProfileSample(sample);
    state.mPending.clear();
    state.mOverhead += TimeStamp() - start;
}

void StopProfiling()
{
    ProfilerState& state = GetProfilerState();
    const uint64_t now = TimeStamp();
    ProcessProfileSamples();
    state.mActive = false;
    const double speed = static_cast<double>(GetCPUSpeed());
    // The overhead is measured after `now`, so the difference is taken signed.
    const double runTicks = static_cast<double>(static_cast<int64_t>(now - state.mRunStart)) -
                            static_cast<double>(state.mOverhead);
    state.mTotalMs = runTicks * 1000.0 / speed;
    for (auto& [name, section] : state.mSections) {
        section.mTotalMs = static_cast<double>(section.mTotalTicks) * 1000.0 / speed;
        // Converted in place, unlike mTotalTicks, so this loop may run only once per run.
        section.mLongest = section.mLongest * 1000.0 / speed;
    }
}

std::string GetProfileReport()
{
    const ProfilerState& state = GetProfilerState();
    std::string report = FormatString("Total Time: %.2f\n", state.mTotalMs);
    for (const auto& [name, section] : state.mSections) {
        // A run that took no measurable time has no share to give.
        const double share = state.mTotalMs != 0.0 ? section.mTotalMs / state.mTotalMs * 100 : 0.0;
        const double average = section.mCalls != 0 ? section.mTotalMs / section.mCalls : 0.0;
        // The format puts the percent sign before the number: a share of 25 prints as %25.00.
        report += FormatString("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n",
                               name.c_str(), section.mCalls, share, section.mTotalMs, average,
                               section.mLongest);
    }
    return report;
}

int64_t CalcCPUSpeed()
{
    // Thread priorities are left alone on this platform.
    Platform::Clock& clock = Platform::GetClock();
    const uint64_t frequency = clock.PreciseFrequency();
    if (frequency == 0)
        return 0;
    const uint64_t start = clock.PreciseCounter();
    // A hundredth of a second: at 1,000,000 ticks per second the target lies 10,000 ticks ahead,
    // and 10,000 elapsed ticks times 100 give 1,000,000 again.
    const uint64_t target = start + frequency / 100;
    uint64_t now = start;
    // Waits in steps of a millisecond, so that a clock that only moves when slept on moves.
    while (now < target) {
        clock.SleepMs(1);
        now = clock.PreciseCounter();
    }
    return static_cast<int64_t>(now - start) * 100;
}

int64_t GetCPUSpeed()
{
    if (gCPUSpeed == 0) {
        gCPUSpeed = CalcCPUSpeed();
        // A failed measurement is stored as 1, so StopProfiling does not divide by zero and the
        // measurement is not repeated.
        if (gCPUSpeed <= 0)
            gCPUSpeed = 1;
    }
    return gCPUSpeed;
}

} // namespace Kite
