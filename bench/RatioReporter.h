#pragma once

// A console reporter that also keeps the time per iteration of every benchmark, so that a
// program can print how its own code compares with a reference measured in the same run. With
// repetitions, a benchmark's time is the median of its repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
                mRepetitions[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                             static_cast<double>(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints both times and ours / reference; nothing when either did not run.
    void PrintRatio(const std::string& label, const std::string& ours,
                    const std::string& reference) const
    {
        const double a = SecondsPerIteration(ours);
        const double b = SecondsPerIteration(reference);
        if (a <= 0 || b <= 0)
            return;
        std::printf("%-34s ours %10.1f us, reference %10.1f us, ratio ours/reference %.2f\n",
                    label.c_str(), a * 1e6, b * 1e6, a / b);
    }

    // The time per iteration of a benchmark that ran (the median of its repetitions), in
    // seconds; 0 when it did not run.
    double SecondsPerIteration(const std::string& name) const
    {
        const auto found = mRepetitions.find(name);
        if (found == mRepetitions.end() || found->second.empty())
            return 0.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> mRepetitions;
};

// Runs the program's benchmarks with the reporter, as medians of five repetitions unless the
// command line names its own repetitions (in random order when `interleave`: the machine may
// be busy with other work), then prints the program's table.
inline int RunWithRepetitions(int argc, char** argv, bool interleave,
                              void (*printTable)(const RatioReporter&))
{
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven = repetitionsGiven || std::strstr(argv[i], "repetitions") != nullptr;
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        if (interleave)
            args.push_back(interleaving);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
