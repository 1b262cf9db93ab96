#pragma once

// A console reporter that also keeps the time per iteration of every benchmark, so that a
// program can print how its own code compares with a reference measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                mSecondsPerIteration[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints both times and ours / reference; nothing when either did not run.
    void PrintRatio(const std::string& label, const std::string& ours,
                    const std::string& reference) const
    {
        const auto a = mSecondsPerIteration.find(ours);
        const auto b = mSecondsPerIteration.find(reference);
        if (a == mSecondsPerIteration.end() || b == mSecondsPerIteration.end() || b->second <= 0)
            return;
        std::printf("%-34s ours %10.1f us, reference %10.1f us, ratio ours/reference %.2f\n",
                    label.c_str(), a->second * 1e6, b->second * 1e6, a->second / b->second);
    }

    // The time per iteration of a benchmark that ran, in seconds; 0 when it did not run.
    double SecondsPerIteration(const std::string& name) const
    {
        const auto found = mSecondsPerIteration.find(name);
        return found == mSecondsPerIteration.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> mSecondsPerIteration;
};

} // namespace BenchSupport
