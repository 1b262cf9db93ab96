#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kite {

// The section profiler of the developer keys: samples mark the start and the end of named
// sections on the time-stamp counter (here the platform's precise counter), and a run between
// StartProfiling and StopProfiling sums each section's time.

struct ProfileSample
{
    const char* mSection = nullptr;
    uint64_t mTime = 0;
    bool mStart = false;
};

struct ProfileSection
{
    uint64_t mStartTime = 0;
    uint64_t mTotalTicks = 0;
    double mTotalMs = 0.0;
    // Ticks until the run stops, then milliseconds.
    double mLongest = 0.0;
    int mDepth = 0;
    int mCalls = 0;
};

struct ProfilerState
{
    bool mActive = false;
    std::vector<ProfileSample> mPending;
    std::map<std::string, ProfileSection> mSections;
    uint64_t mRunStart = 0;
    uint64_t mOverhead = 0;
    double mTotalMs = 0.0;
};

// The process's profiler.
ProfilerState& GetProfilerState();

void StartProfiling();
void StopProfiling();
bool IsProfiling();
// "Total Time: ..." and one line per section.
std::string GetProfileReport();
// Applies the pending samples (their processing time counts as overhead).
void ProcessProfileSamples();
void ProcessProfileSample(const ProfileSample& sample);

// Ticks of the time-stamp counter per second, measured over a 10 ms wait; 0 when the platform
// has no precise counter.
int64_t CalcCPUSpeed();
// The measured speed, cached after the first call; never below 1.
int64_t GetCPUSpeed();

} // namespace Kite
